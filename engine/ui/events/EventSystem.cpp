/*
 * Turns injected pointer and key events into calls on UI handler components. Each pointer id has a
 * slot whose data lives through a gesture: a press fixes the press and drag targets, moves update
 * hover and drive the drag, and a release sends up, click and end drag before the targets are
 * cleared. Handlers may call back into this class during a dispatch, so the slot is held by shared
 * pointer and some state is read again afterwards. Keys and text go to the selected object.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace kestrel::engine {

EventSystem& EventSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* es = e.GetService<EventSystem>()) return *es;
    return *e.AddService(std::make_unique<EventSystem>());
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(const Vector2& position) {
    UiSystem& ui = UiSystem::Get();
    ui.UpdateLayout();
    return UiRaycaster::RaycastAll(ui.Canvases(), position);
}

GameObject* EventSystem::RaycastTop(const Vector2& position) {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// The mouse slot outlives its press to remember hover, so being in the map is not enough and the
// pressed flag decides. A finger's slot is erased on release, so do not keep the returned pointer.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second->pressed ? it->second.get() : nullptr;
}

int EventSystem::PressedPointerCount() const {
    int n = 0;
    for (const auto& [id, p] : pointers) n += p->pressed ? 1 : 0;
    return n;
}

// Hover belongs to the nearest object with an enter handler, so moving between two plain children
// of one such object sends nothing. Exit goes out while pointerEnter still names the old object;
// the new one is stored before its enter call.
void EventSystem::UpdateEnter(PointerEventData& data, GameObject* hit) {
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit);
    if (target == data.pointerEnter.Get()) return;
    if (GameObject* old = data.pointerEnter.Get())
        ExecuteEvents::Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter.Reset(target);
    if (target) ExecuteEvents::Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

std::shared_ptr<PointerEventData> EventSystem::Slot(int pointerId) {
    auto& slot = pointers[pointerId];
    if (!slot) slot = std::make_shared<PointerEventData>();
    return slot;
}

void EventSystem::PointerDown(int pointerId, const Vector2& position, PointerButton button) {
    // A second down without an up finishes the old gesture first, so its target gets its up. This
    // has to precede Slot, because releasing a finger erases its slot.
    if (auto it = pointers.find(pointerId); it != pointers.end() && it->second->pressed) PointerUp(pointerId, position);
    std::shared_ptr<PointerEventData> held = Slot(pointerId);
    PointerEventData& data = *held;
    {
        // A fresh gesture; only what the pointer hovers carries over.
        Ref<GameObject> enter = data.pointerEnter;
        data = PointerEventData{};
        // UpdateEnter compares against this reference; without it the hovered object would get a
        // second enter and miss its exit.
        data.pointerEnter = enter;
    }
    data.pointerId = pointerId;
    data.button = button;
    data.position = data.pressPosition = position;
    data.pressed = true;
    data.eligibleForClick = true;

    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast.Reset(hit);
    UpdateEnter(data, hit);

    // A press anywhere but on the selected object drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected.Get()) SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object with only a click handler still becomes the press target, so it can be clicked
    // without handling down.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    float now = Engine::Get().GetTime().time;
    // The interval runs from press to press, and only completed clicks count. Clicks on one target
    // pressed at 1.0, 1.2 and 1.45 s count 1, 2 and 3; another at 2.0 s starts again at 1.
    if (press && press == lastClickTarget.Get() && now - lastClickTime < kDoubleClickTime)
        data.clickCount = lastClickCount + 1;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress.Reset(press);
    data.rawPointerPress.Reset(hit);

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag.Reset(drag);
    if (drag) {
        bool threshold = true;
        // One handler answering false is enough to turn the threshold off for the whole object.
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { threshold = threshold && h.UseDragThreshold(); });
        data.useDragThreshold = threshold;
    }
}

void EventSystem::Move(PointerEventData& data, const Vector2& position) {
    // The delta needs the old position, so it is taken before the overwrite.
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast.Reset(hit);
    UpdateEnter(data, hit);
    if (!data.pressed) return;

    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        float moved = glm::length(position - data.pressPosition);
        // Distance is measured from the press point, not the last move, so slow drags add up. With
        // a threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the
        // drag.
        if (data.useDragThreshold && moved < dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // Dragging something else than what was pressed ends the press without a click.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            // With the press target cleared, Release will not send a second up.
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // Read again, because a begin-drag handler may have cancelled the gesture and cleared the
    // target.
    if (GameObject* d = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerMove(int pointerId, const Vector2& position) {
    std::shared_ptr<PointerEventData> held = Slot(pointerId);
    PointerEventData& data = *held;
    data.pointerId = pointerId;
    if (!data.pressed && pointerId != kMousePointerId) {
        data.position = position;
        return;  // a finger that is not down has nothing to hover
    }
    Move(data, position);
}

// Handlers run before the fields are cleared, so they still see the gesture's state. The click
// test uses pointerCurrentRaycast, which the caller must have refreshed.
void EventSystem::Release(PointerEventData& data, bool allowClick) {
    GameObject* press = data.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (allowClick && press && data.eligibleForClick) {
        GameObject* over = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
        if (over == press) {
            // Stored before the handler runs, so a press made from inside it already counts this
            // click.
            lastClickTarget.Reset(press);
            lastClickTime = data.clickTime;
            lastClickCount = data.clickCount;
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // The dragging flag pairs this with begin drag: a drag target that never passed the threshold
    // gets neither.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end() || !it->second->pressed) return;
    std::shared_ptr<PointerEventData> held = it->second;
    PointerEventData& data = *held;
    // A release at a new place first acts as a move, so the drag gets its final position and hover
    // is current.
    if (position != data.position) Move(data, position);
    data.delta = {0, 0};
    // Cast again, since handlers run by the move may have changed what lies under the point.
    data.pointerCurrentRaycast.Reset(RaycastTop(position));
    Release(data, true);
    if (pointerId != kMousePointerId) {
        // A lifted finger leaves whatever it was over.
        UpdateEnter(data, nullptr);
        // The exit handler may have removed this slot or begun a new gesture under the same id;
        // only the slot that was released is erased.
        if (auto it2 = pointers.find(pointerId); it2 != pointers.end() && it2->second == held) pointers.erase(it2);
    }
}

void EventSystem::CancelAllPointers() {
    // Handlers can add or erase slots, so the loop walks a copy of the ids and looks each one up
    // again.
    std::vector<int> ids;
    for (auto& [id, data] : pointers) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers.find(id);
        if (it == pointers.end()) continue;
        std::shared_ptr<PointerEventData> held = it->second;
        if (held->pressed) Release(*held, false);
        UpdateEnter(*held, nullptr);
        pointers.erase(id);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (go == selected.Get()) return;
    GameObject* old = selected.Get();
    // Stored before the callbacks, so a deselect handler sees the new selection. If that handler
    // selects something else, the check below skips the outdated select call.
    selected.Reset(go);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && selected.Get() == go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RequestTextInput(bool active) {
    if (active == textInputActive) return;
    textInputActive = active;
    if (textInputListener) textInputListener(active);
}

void EventSystem::TextInput(std::string_view utf8) {
    // With nothing selected, Execute gets null and the text is dropped.
    ExecuteEvents::Execute<ITextInputHandler>(selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::KeyDown(UiKey key, KeyModifiers modifiers) {
    ExecuteEvents::Execute<ITextInputHandler>(selected.Get(), [&](ITextInputHandler& h) { h.OnKey(key, modifiers); });
}

void EventSystem::ScenesUnloading() {
    // The objects of the gestures are about to go; survivors must not stay held.
    CancelAllPointers();
    // Cleared directly, so no deselect handler runs; text entry is therefore switched off
    // explicitly below.
    selected.Reset();
    RequestTextInput(false);
}

}  // namespace kestrel::engine
