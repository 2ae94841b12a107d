/*
 * Makes a component into a probe for event delivery: the handlers pass their event to Note, which
 * appends one line to a vector the recorder doesn't own. Recorders on several widgets can write to
 * the same vector, so its order is the order of delivery across widgets and pointers.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace kestrel::test {

// Writes every pointer event it gets as "<name>.<event>#<pointer>" into a shared journal.
class EventRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    // Only the address is kept, so the journal must outlive the component.
    EventRecorder(std::vector<std::string>* journal, bool dragThreshold = true)
        : journal(journal), threshold(dragThreshold) {}

    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override {
        Note("drag", e);
        // One entry for each call, so moves merged into one event would show up as fewer, larger
        // deltas.
        deltas.push_back(e.delta);
    }
    void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }
    bool UseDragThreshold() const override { return threshold; }

    std::vector<engine::Vector2> deltas;

private:
    // A press by pointer 0 on an object named "a" gives "a.down#0".
    void Note(const char* what, const engine::PointerEventData& e) {
        journal->push_back(Name() + "." + what + "#" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* journal;
    bool threshold;
};

}  // namespace kestrel::test
