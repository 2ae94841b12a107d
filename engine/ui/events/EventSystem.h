#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiRaycaster.h"

namespace kestrel::engine {

// Routes pointers and keys to UI handlers. Input (SDL, tests, the autopilot) injects events one by
// one and each is dispatched at once, in order, never merged. Every pointer keeps the object it
// pressed and the object it drags for the whole gesture, even when it leaves them: up goes to the
// press target, a click only when the pointer is released over that same object.
//
// Ids: touch fingers 0, 1, 2...; the mouse is kMousePointerId. Positions are screen pixels,
// origin at the bottom-left, +Y up.
class EventSystem final : public EngineService {
public:
    static constexpr int kMousePointerId = -1;
    static constexpr float kDefaultDragThreshold = 10.f;  // pixels
    static constexpr float kDoubleClickTime = 0.3f;

    // The running engine's event system, added on first use (add it at start-up rather than inside a
    // frame stage).
    static EventSystem& Get();

    void PointerDown(int pointerId, const Vector2& position, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, const Vector2& position);
    void PointerUp(int pointerId, const Vector2& position);
    // Ends every gesture without clicks (focus loss, resize): up and end drag go out so that no
    // control stays held.
    void CancelAllPointers();

    // Keyboard entry, for the selected object.
    void TextInput(std::string_view utf8);
    void KeyDown(UiKey key, KeyModifiers modifiers = {});

    GameObject* SelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // Told when an input field wants text entry (show a soft keyboard, start SDL text input).
    void SetTextInputListener(std::function<void(bool active)> listener) { textInputListener = std::move(listener); }
    void RequestTextInput(bool active);
    bool TextInputActive() const { return textInputActive; }

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // Topmost raycast targets under a point (layout brought up to date first).
    std::vector<UiRaycastHit> RaycastAll(const Vector2& position);
    GameObject* RaycastTop(const Vector2& position);
    bool IsPointerOverUi(const Vector2& position) { return RaycastTop(position) != nullptr; }
    // The state of a pointer that is down (none when it is up).
    const PointerEventData* Pointer(int pointerId) const;
    int PressedPointerCount() const;

    void ScenesUnloading() override;

private:
    void Move(PointerEventData& data, const Vector2& position);
    void UpdateEnter(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, bool allowClick);

    // Shared so that a handler ending gestures (cancel, scene change) cannot pull the state away
    // from under the dispatch that called it.
    std::shared_ptr<PointerEventData> Slot(int pointerId);
    std::map<int, std::shared_ptr<PointerEventData>> pointers;
    Ref<GameObject> selected;
    Ref<GameObject> lastClickTarget;
    float lastClickTime = -1e9f;
    int lastClickCount = 0;
    float dragThreshold = kDefaultDragThreshold;
    std::function<void(bool)> textInputListener;
    bool textInputActive = false;
};

}  // namespace kestrel::engine
