/*
 * Finds interface objects by name and plays the gestures of one pointer through the event system.
 * Tap and Drag only put the pointer down; Step then has to run once per frame to move it and
 * finally lift it.
 */
#include "game/autopilot/menu/ScreenFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

namespace kestrel {

using engine::GameObject;
using engine::Vector2;

engine::Rect ScreenFinger::ScreenRect(const GameObject& go) {
    const auto* rect = go.GetComponent<engine::RectTransform>();
    // The empty rectangle fails the size test in IsTappable, so an object without a RectTransform
    // cannot be tapped.
    return rect ? rect->WorldRect() : engine::Rect{};
}

bool ScreenFinger::IsTappable(const GameObject& go) const {
    if (!go.IsAlive() || !go.ActiveInHierarchy()) return false;
    if (engine::CanvasGroup::EffectiveAlpha(&go) < kVisibleAlpha) return false;
    engine::Rect rect = ScreenRect(go);
    if (rect.width <= 0 || rect.height <= 0) return false;
    GameObject* hit = events->RaycastTop(rect.Center());
    // The topmost hit may be a child, such as a label on a button, and still counts as the object
    // itself.
    return hit && (hit == &go || hit->GetTransform()->IsChildOf(go.GetTransform()));
}

namespace {

template <class Accept>
GameObject* FindNamed(std::string_view name, bool prefix, Accept accept) {
    for (engine::RectTransform* rect : engine::Engine::Get().FindObjectsOfType<engine::RectTransform>(false)) {
        GameObject* go = rect->GetGameObject();
        const bool named = prefix ? go->Name().starts_with(name) : go->Name() == name;
        // A refused object does not end the search, so a covered one does not hide a later one of
        // the same name.
        if (named && accept(*go)) return go;
    }
    return nullptr;
}

}  // namespace

GameObject* ScreenFinger::FindTappable(std::string_view name) const {
    return FindNamed(name, false, [this](const GameObject& go) { return IsTappable(go); });
}

GameObject* ScreenFinger::FindTappableStartingWith(std::string_view prefix) const {
    return FindNamed(prefix, true, [this](const GameObject& go) { return IsTappable(go); });
}

GameObject* ScreenFinger::FindActive(std::string_view name) {
    return FindNamed(name, false, [](const GameObject&) { return true; });
}

void ScreenFinger::Tap(GameObject& go) {
    Drag(ScreenRect(go).Center(), Vector2(0.f), 0);
}

void ScreenFinger::Drag(const Vector2& from, const Vector2& delta, int frames) {
    // A gesture that is still running wins, and the new one is dropped.
    if (down) return;
    at = from;
    framesLeft = frames;
    // Zero frames is a plain tap; the test avoids a division by zero.
    perFrame = frames > 0 ? delta / static_cast<float>(frames) : Vector2(0.f);
    events->PointerDown(kPointerId, at);
    down = true;
}

void ScreenFinger::Step() {
    if (!down) return;
    if (!events->Pointer(kPointerId)) {  // cancelled under us (a scene change)
        down = false;
        return;
    }
    // With 12 frames, twelve Steps move the finger and the thirteenth lifts it.
    if (framesLeft > 0) {
        at += perFrame;
        events->PointerMove(kPointerId, at);
        --framesLeft;
        return;
    }
    events->PointerUp(kPointerId, at);
    down = false;
}

void ScreenFinger::Cancel() {
    // The pointer may already be gone; down is cleared either way, so the next gesture can start.
    if (down && events->Pointer(kPointerId)) events->PointerUp(kPointerId, at);
    down = false;
}

}  // namespace kestrel
