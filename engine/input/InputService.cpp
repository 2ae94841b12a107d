/*
 * Routes each input event to the named actions, to the UI's event system, or to both. FrameStart
 * first settles what the last frame left behind, then drains the event source through HandleEvent.
 * Held keys are kept in `keys`, so an action with several keys is worked out from all of them and
 * not from the latest event alone. Fingers get small pointer ids in `fingers`; the first touch
 * sets `touchSeen`, which from then on keeps the mouse from acting as a UI pointer.
 */
#include "engine/input/InputService.h"

#include "engine/core/Engine.h"
#include "engine/input/InputEventSource.h"
#include "engine/input/Key.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/ui/events/EventSystem.h"

namespace kestrel::engine {

namespace {

// NextWeapon is a Vector2 because the wheel feeds it steps; its key then counts as one step up,
// (0, 1).
InputActionType TypeOf(std::string_view name) {
    return name == "Move" || name == "Look" || name == "NextWeapon" ? InputActionType::Vector2
                                                                    : InputActionType::Button;
}

// Leaves `key` untouched when it returns false, so callers must test the result first.
bool UiKeyOf(int code, UiKey& key) {
    switch (code) {
        case Key::Backspace:
            key = UiKey::Backspace;
            return true;
        case Key::Delete:
            key = UiKey::Delete;
            return true;
        case Key::Left:
            key = UiKey::Left;
            return true;
        case Key::Right:
            key = UiKey::Right;
            return true;
        case Key::Up:
            key = UiKey::Up;
            return true;
        case Key::Down:
            key = UiKey::Down;
            return true;
        case Key::Home:
            key = UiKey::Home;
            return true;
        case Key::End:
            key = UiKey::End;
            return true;
        case Key::Return:
        case Key::KeypadEnter:
            key = UiKey::Enter;
            return true;
        case Key::Escape:
            key = UiKey::Escape;
            return true;
        case Key::Tab:
            key = UiKey::Tab;
            return true;
        case Key::A:
            key = UiKey::A;
            return true;
        case Key::C:
            key = UiKey::C;
            return true;
        case Key::V:
            key = UiKey::V;
            return true;
        case Key::X:
            key = UiKey::X;
            return true;
        default:
            return false;
    }
}

PointerButton ButtonOf(int b) {
    return b == InputEvent::kRightButton    ? PointerButton::Right
           : b == InputEvent::kMiddleButton ? PointerButton::Middle
                                            : PointerButton::Left;
}

}  // namespace

// `keys` has one entry per key code below kCount. `byName` points at the actions themselves, which
// stay in place when the vector of owning pointers grows.
InputService::InputService(Window* w, InputEventSource* e) : window(w), events(e), keys(Key::kCount, false) {
    for (std::string_view name : kActionNames) {
        actions.push_back(std::make_unique<InputAction>(std::string(name), TypeOf(name)));
        byName[std::string(name)] = actions.back().get();
    }
    if (events) {
        // Input fields ask for text entry; the source then sends composed text.
        InputEventSource* source = events;
        EventSystem::Get().SetTextInputListener([source](bool active) { source->SetTextInput(active); });
        events->SetTextInput(false);
    }
}

InputService::~InputService() = default;

InputService* InputService::Find() {
    return Engine::Exists() ? Engine::Get().GetService<InputService>() : nullptr;
}

InputAction* InputService::Action(std::string_view name) {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void InputService::InjectButton(std::string_view name, bool pressed) {
    if (InputAction* a = Action(name)) a->SetButton(pressed);
}

void InputService::InjectVector2(std::string_view name, const Vector2& value) {
    InputAction* a = Action(name);
    if (!a) return;
    a->SetVector2(value);
    // Relative controls injected between frames count as that frame's motion, like the mouse.
    if (name == "Look") lookMoved = true;
    if (name == "NextWeapon") wheelMoved = true;
}

void InputService::FrameStart() {
    // The edge flags are cleared before any event is read, so a press handled below still counts
    // as pressed this frame.
    for (auto& a : actions) a->BeginFrame();
    // Relative controls rest at zero in a frame without motion.
    if (!lookMoved) Action("Look")->SetVector2(Vector2(0.f));
    // A held Q is a lasting value, not a step: without the key test its action would be cancelled
    // while the key is still down.
    if (!wheelMoved && !keys[Key::Q]) Action("NextWeapon")->SetVector2(Vector2(0.f));
    lookMoved = wheelMoved = false;
    if (!events) return;
    InputEvent e;
    while (events->PollEvent(e)) HandleEvent(e);
}

void InputService::SetCursorLocked(bool locked) {
    // A repeated call stops here, so it does not cancel pointers again.
    if (locked == cursorLocked) return;
    cursorLocked = locked;
    if (window) window->SetCursorLocked(locked);
    // The mouse stops being a pointer: end its gesture so no widget stays pressed.
    if (locked) EventSystem::Get().CancelAllPointers();
}

void InputService::CancelAll() {
    for (auto& a : actions) a->Cancel();
    // A key that is physically still down now counts as up until it is pressed anew, because OnKey
    // drops its auto-repeats.
    std::fill(keys.begin(), keys.end(), false);
    // Fingers still on the screen lose their slot, and their later motion is ignored until they
    // touch down again.
    fingers.clear();
    EventSystem::Get().CancelAllPointers();
}

Vector2 InputService::ToPixels(float x, float y) const {
    // Mouse coordinates are window units from the top-left; pointers are drawable pixels from the
    // bottom-left.
    float sx = 1.f, sy = 1.f;
    // Without a window, or with one of zero size, the scale stays 1 and nothing is divided by
    // zero.
    if (window && window->Width() > 0 && window->Height() > 0) {
        sx = float(window->DrawableWidth()) / float(window->Width());
        sy = float(window->DrawableHeight()) / float(window->Height());
    }
    // With a 1334x750 window and a 2668x1500 drawable the scale is 2, so (100, 50) becomes (200,
    // 1400) on a screen 1500 high.
    return {x * sx, float(Screen::Height()) - y * sy};
}

// Returns -1 for an unknown finger unless `create` is set.
int InputService::FingerSlot(long long fingerId, bool create) {
    auto it = fingers.find(fingerId);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so a lone finger is always pointer 0.
    int slot = 0;
    // With slots 0 and 2 taken, 0 is found in use, 1 is free and the loop stops there. The break
    // must come before the loop's own increment, which would step past the free slot.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (auto& [id, s] : fingers)
            if (s == slot) taken = true;
        if (!taken) break;
    }
    fingers[fingerId] = slot;
    return slot;
}

void InputService::HandleEvent(const InputEvent& e) {
    EventSystem& ui = EventSystem::Get();
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            OnKey(e.key, e.type == InputEventType::KeyDown, e.repeat, e.shift, e.control);
            break;
        case InputEventType::Text:
            ui.TextInput(e.text);
            break;
        case InputEventType::MouseMotion: {
            // A locked mouse has no meaningful position, so only its relative motion is used.
            if (cursorLocked) {
                // Screen y grows downwards; Look's y grows upwards.
                Action("Look")->PushDelta(Vector2(e.dx, -e.dy));
                lookMoved = true;
                break;
            }
            mousePosition = ToPixels(e.x, e.y);
            if (!touchSeen) ui.PointerMove(EventSystem::kMousePointerId, mousePosition);
            break;
        }
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            OnMouseButton(e.button, e.type == InputEventType::MouseButtonDown, ToPixels(e.x, e.y));
            break;
        case InputEventType::MouseWheel:
            Action("NextWeapon")->PushDelta(Vector2(e.dx, e.dy));
            wheelMoved = true;
            break;
        case InputEventType::FingerDown:
        case InputEventType::FingerMotion:
        case InputEventType::FingerUp: {
            touchSeen = true;
            // Fractions from the top-left become pixels from the bottom-left: (0.25, 0.25) on a
            // 1000x800 screen is (250, 600).
            Vector2 p(e.x * float(Screen::Width()), (1.f - e.y) * float(Screen::Height()));
            // Only a touch down may claim a slot; a motion or release without one is dropped
            // below.
            int slot = FingerSlot(e.finger, e.type == InputEventType::FingerDown);
            if (slot < 0) break;
            if (e.type == InputEventType::FingerDown)
                ui.PointerDown(slot, p);
            else if (e.type == InputEventType::FingerMotion)
                ui.PointerMove(slot, p);
            else {
                ui.PointerUp(slot, p);
                // Erased after PointerUp, which still needs the slot; the next finger may then
                // reuse it.
                fingers.erase(e.finger);
            }
            break;
        }
        case InputEventType::FocusLost:
        case InputEventType::SizeChanged:
            CancelAll();
            break;
    }
}

// The UI hears of a key press first, auto-repeats included, so holding Backspace keeps reaching
// it. While a field takes text, presses stop before the actions but releases go on, so a key held
// since before the typing began is still let go.
void InputService::OnKey(int code, bool down, bool repeat, bool shift, bool control) {
    // The code indexes `keys` below and must be in range.
    if (code < 0 || code >= int(keys.size())) return;
    EventSystem& ui = EventSystem::Get();
    UiKey key;
    if (down && UiKeyOf(code, key)) ui.KeyDown(key, {shift, control});
    // Typing into a field is not playing.
    if (ui.TextInputActive() && down) return;
    if (repeat) return;
    // Updated before the bindings are walked, since they read the held state from here.
    keys[size_t(code)] = down;
    for (const InputBinding& b : DefaultBindings::All()) {
        if (b.source == BindingSource::Key && b.code == code) {
            InputAction* a = Action(b.action);
            if (!a) continue;
            if (a->Type() == InputActionType::Vector2)
                a->SetVector2(down ? Vector2(0, 1) : Vector2(0.f));
            else {
                // Two keys on one action (both shifts): held while either is.
                bool any = false;
                for (const InputBinding& o : DefaultBindings::All())
                    if (o.action == b.action && o.source == BindingSource::Key && keys[size_t(o.code)])
                        any = true;
                // With both shifts down, releasing the left one still finds the right one held, so
                // Run stays pressed and no callback fires.
                a->SetButton(any);
            }
        } else if (b.source == BindingSource::KeyComposite &&
                   (b.up == code || b.down == code || b.left == code || b.right == code)) {
            UpdateComposite(b);
        }
    }
}

// Opposite keys cancel out: W with S gives 0.
void InputService::UpdateComposite(const InputBinding& b) {
    Vector2 v(float(keys[size_t(b.right)]) - float(keys[size_t(b.left)]),
              float(keys[size_t(b.up)]) - float(keys[size_t(b.down)]));
    // W with D gives (1, 1), shortened to about (0.71, 0.71) so that diagonals are no stronger
    // than one key. The test also keeps a zero vector away from normalize, which would divide by
    // zero.
    if (v.x != 0 && v.y != 0) v = glm::normalize(v);
    if (InputAction* a = Action(b.action)) a->SetVector2(v);
}

void InputService::OnMouseButton(int button, bool down, const Vector2& position) {
    // A locked cursor or a touch screen in use means the mouse is no UI pointer, so its position
    // is not taken either.
    if (!cursorLocked && !touchSeen) {
        mousePosition = position;
        // The UI gets the left button; the game's mouse actions keep working either way.
        if (button == InputEvent::kLeftButton) {
            EventSystem& ui = EventSystem::Get();
            if (down)
                ui.PointerDown(EventSystem::kMousePointerId, position, ButtonOf(button));
            else
                ui.PointerUp(EventSystem::kMousePointerId, position);
        }
    }
    // The button's state goes straight to the action, unlike with keys: if two buttons were bound
    // to one action, releasing either would end it.
    for (const InputBinding& b : DefaultBindings::All())
        if (b.source == BindingSource::MouseButton && b.code == button)
            if (InputAction* a = Action(b.action)) a->SetButton(down);
}

}  // namespace kestrel::engine
