/*
 * Drives the event system with presses, moves and releases and checks who receives which events,
 * and in what order. Most widgets are images with an EventRecorder, all writing to the fixture's
 * one journal, so a whole gesture is compared as a single list. The expected lists spell out the
 * rules: the pressed widget gets the release wherever the finger lifts, and a click is lost when
 * the finger lifts elsewhere or another object takes over the drag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::EventRecorder;
using kestrel::test::UiTest;

namespace {

using Journal = std::vector<std::string>;

class Events : public UiTest {
protected:
    // The recorder goes on the image's own object, and a null parent means the root. With
    // threshold false a drag begins at the first move, however short.
    EventRecorder* Widget(const std::string& name, Vector2 pos, Vector2 size, bool threshold = true,
                          Transform* parent = nullptr) {
        Image* img = PlaceImage(name, parent ? parent : Root(), pos, size);
        return img->GetGameObject()->AddComponent<EventRecorder>(&journal, threshold);
    }
    Journal journal;
};

TEST_F(Events, TapSendsDownUpClickToTheWidget) {
    Widget("a", {0, 0}, {100, 100});
    Tap(0, {50, 50});
    EXPECT_EQ(journal, (Journal{"a.down#0", "a.up#0", "a.click#0"}));
}

TEST_F(Events, LiftedOutsideItsWidgetTheFingerStillSendsUpToThePressTargetButNoClick) {
    Widget("a", {0, 0}, {100, 100});
    Widget("b", {200, 0}, {100, 100});
    events->PointerDown(0, {50, 50});
    // No move was sent, yet the release lies 200 pixels from the press, so it counts as a move
    // first: begin and drag arrive before up. The widget under the lifted finger hears nothing.
    events->PointerUp(0, {250, 50});
    EXPECT_EQ(journal, (Journal{"a.down#0", "a.begin#0", "a.drag#0", "a.up#0", "a.end#0"}));
}

TEST_F(Events, TwoFingersOnTwoWidgetsAtOnce) {
    Widget("stick", {0, 0}, {100, 100}, false);
    Widget("fire", {300, 0}, {100, 100});
    events->PointerDown(0, {50, 50});
    events->PointerDown(1, {350, 50});
    // Having no threshold, the stick gets begin and drag from this one move, and only drag from
    // the next. It is still clicked at the end, because it was both pressed and dragged and the
    // finger lifts over it.
    events->PointerMove(0, {60, 50});
    events->PointerUp(1, {350, 50});
    events->PointerMove(0, {70, 50});
    events->PointerUp(0, {70, 50});
    EXPECT_EQ(journal, (Journal{"stick.down#0", "fire.down#1", "stick.begin#0", "stick.drag#0", "fire.up#1",
                                "fire.click#1", "stick.drag#0", "stick.up#0", "stick.click#0", "stick.end#0"}));
}

TEST_F(Events, DragThresholdZeroStartsWithTheFirstMoveAndEveryEventIsDeliveredAlone) {
    EventRecorder* look = Widget("look", {0, 0}, {300, 300}, false);
    EventRecorder* button = Widget("button", {400, 0}, {100, 100}, true);
    events->PointerDown(0, {100, 100});
    events->PointerMove(0, {101, 100});
    events->PointerMove(0, {104, 102});  // same frame: not merged
    EXPECT_EQ(look->deltas, (std::vector<Vector2>{{1, 0}, {3, 2}}));

    events->PointerDown(1, {450, 50});
    events->PointerMove(1, {455, 50});  // under the default threshold of 10 pixels
    EXPECT_TRUE(button->deltas.empty());
    // Now 20 pixels from the press, so the drag begins. Its delta is 470 - 455 = 15, counted from
    // the previous move and not from the press.
    events->PointerMove(1, {470, 50});
    EXPECT_EQ(button->deltas, (std::vector<Vector2>{{15, 0}}));
}

TEST_F(Events, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    EventRecorder* parent = Widget("parent", {0, 0}, {200, 200});
    // Has no handlers of its own, so a tap on it has to climb to the parent.
    PlaceImage("plainChild", parent->GetTransform(), {10, 10}, {50, 50});
    Tap(0, {20, 20});
    EXPECT_EQ(journal, (Journal{"parent.down#0", "parent.up#0", "parent.click#0"}));
}

TEST_F(Events, DraggingAnotherObjectThanThePressedOneCancelsTheClick) {
    // A button inside a scrolling list: the list takes the drag, the button gets up and no click.
    EventRecorder* list = Widget("list", {0, 0}, {300, 300});
    // Leaves out the drag interfaces on purpose, so the drag has to look further up and finds the
    // list. The button gets its up as soon as the list's drag begins, not when the finger lifts.
    struct ClickOnly : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        Journal* j;
        explicit ClickOnly(Journal* j) : j(j) {}
        void OnPointerDown(PointerEventData&) override { j->push_back("button.down"); }
        void OnPointerUp(PointerEventData&) override { j->push_back("button.up"); }
        void OnPointerClick(PointerEventData&) override { j->push_back("button.click"); }
    };
    Image* b = PlaceImage("button", list->GetTransform(), {10, 10}, {100, 100});
    b->GetGameObject()->AddComponent<ClickOnly>(&journal);
    Drag(0, {50, 50}, {50, 90});
    EXPECT_EQ(journal, (Journal{"button.down", "list.begin#0", "button.up", "list.drag#0", "list.drag#0",
                                "list.drag#0", "list.drag#0", "list.end#0"}));
}

TEST_F(Events, CancelAllPointersReleasesEveryGestureWithoutClicks) {
    Widget("a", {0, 0}, {100, 100}, false);
    Widget("b", {200, 0}, {100, 100});
    events->PointerDown(0, {50, 50});
    events->PointerMove(0, {60, 50});
    events->PointerDown(1, {250, 50});
    // Drops the set-up events, so that only those caused by the cancel remain. Widget a was being
    // dragged and gets up and end; b was merely pressed and gets just up.
    journal.clear();
    events->CancelAllPointers();
    EXPECT_EQ(journal, (Journal{"a.up#0", "a.end#0", "b.up#1"}));
    EXPECT_EQ(events->PressedPointerCount(), 0);
    events->PointerUp(0, {60, 50});  // a late release changes nothing
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(Events, AHandlerMayEndEveryGestureWhileItIsBeingCalled) {
    // Cancels from inside the delivery of the press itself, so the event system loses the gesture
    // while it is still working on it. The move and release that follow must not bring it back.
    struct Pause : Component, IPointerDownHandler, IDragHandler {
        void OnPointerDown(PointerEventData&) override { EventSystem::Get().CancelAllPointers(); }
        void OnDrag(PointerEventData&) override { EventSystem::Get().CancelAllPointers(); }
        bool UseDragThreshold() const override { return false; }
    };
    PlaceImage("pause", Root(), {0, 0}, {100, 100})->GetGameObject()->AddComponent<Pause>();
    events->PointerDown(0, {50, 50});
    events->PointerMove(0, {60, 50});
    events->PointerUp(0, {60, 50});
    EXPECT_EQ(events->PressedPointerCount(), 0);
}

TEST_F(Events, TheGestureKeepsItsTargetsWhenTheWidgetIsDestroyed) {
    EventRecorder* a = Widget("a", {0, 0}, {100, 100}, false);
    events->PointerDown(0, {50, 50});
    // No frame passes before the move, so the object may not have been freed yet. It must still
    // receive neither drag, up nor click.
    Destroy(a->GetGameObject());
    events->PointerMove(0, {60, 50});
    events->PointerUp(0, {60, 50});
    EXPECT_EQ(journal, (Journal{"a.down#0"}));
}

}  // namespace
