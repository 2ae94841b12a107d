#include "engine/input/InputService.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/ui/events/EventSystem.h"

namespace kestrel::engine {

namespace {

InputActionType TypeOf(std::string_view name) {
    return name == "Move" || name == "Look" || name == "NextWeapon" ? InputActionType::Vector2
                                                                    : InputActionType::Button;
}

bool UiKeyOf(int scancode, UiKey& key) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE:
            key = UiKey::Backspace;
            return true;
        case SDL_SCANCODE_DELETE:
            key = UiKey::Delete;
            return true;
        case SDL_SCANCODE_LEFT:
            key = UiKey::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = UiKey::Right;
            return true;
        case SDL_SCANCODE_UP:
            key = UiKey::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = UiKey::Down;
            return true;
        case SDL_SCANCODE_HOME:
            key = UiKey::Home;
            return true;
        case SDL_SCANCODE_END:
            key = UiKey::End;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = UiKey::Enter;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = UiKey::Escape;
            return true;
        case SDL_SCANCODE_TAB:
            key = UiKey::Tab;
            return true;
        case SDL_SCANCODE_A:
            key = UiKey::A;
            return true;
        case SDL_SCANCODE_C:
            key = UiKey::C;
            return true;
        case SDL_SCANCODE_V:
            key = UiKey::V;
            return true;
        case SDL_SCANCODE_X:
            key = UiKey::X;
            return true;
        default:
            return false;
    }
}

PointerButton ButtonOf(int b) {
    return b == SDL_BUTTON_RIGHT    ? PointerButton::Right
           : b == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                    : PointerButton::Left;
}

}  // namespace

InputService::InputService(Window* w) : window(w), keys(SDL_NUM_SCANCODES, false) {
    for (std::string_view name : kActionNames) {
        actions.push_back(std::make_unique<InputAction>(std::string(name), TypeOf(name)));
        byName[std::string(name)] = actions.back().get();
    }
    if (window) {
        // Input fields ask for text entry; SDL then sends composed text.
        EventSystem::Get().SetTextInputListener([](bool active) {
            if (active)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        });
        SDL_StopTextInput();
    }
}

InputService::~InputService() = default;

InputService* InputService::Find() {
    return Engine::Exists() ? Engine::Get().GetService<InputService>() : nullptr;
}

InputAction* InputService::Action(std::string_view name) {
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
    for (auto& a : actions) a->BeginFrame();
    // Relative controls rest at zero in a frame without motion.
    if (!lookMoved) Action("Look")->SetVector2(Vector2(0.f));
    if (!wheelMoved && !keys[SDL_SCANCODE_Q]) Action("NextWeapon")->SetVector2(Vector2(0.f));
    lookMoved = wheelMoved = false;
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        window->HandleEvent(e);
        HandleEvent(e);
    }
}

void InputService::SetCursorLocked(bool locked) {
    if (locked == cursorLocked) return;
    cursorLocked = locked;
    if (window) window->SetCursorLocked(locked);
    // The mouse stops being a pointer: end its gesture so no widget stays pressed.
    if (locked) EventSystem::Get().CancelAllPointers();
}

void InputService::CancelAll() {
    for (auto& a : actions) a->Cancel();
    std::fill(keys.begin(), keys.end(), false);
    fingers.clear();
    EventSystem::Get().CancelAllPointers();
}

Vector2 InputService::ToPixels(float x, float y) const {
    // Mouse coordinates are window units from the top-left; pointers are drawable pixels from the
    // bottom-left.
    float sx = 1.f, sy = 1.f;
    if (window && window->Width() > 0 && window->Height() > 0) {
        sx = float(window->DrawableWidth()) / float(window->Width());
        sy = float(window->DrawableHeight()) / float(window->Height());
    }
    return {x * sx, float(Screen::Height()) - y * sy};
}

int InputService::FingerSlot(long long fingerId, bool create) {
    auto it = fingers.find(fingerId);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so a lone finger is always pointer 0.
    int slot = 0;
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (auto& [id, s] : fingers)
            if (s == slot) taken = true;
        if (!taken) break;
    }
    fingers[fingerId] = slot;
    return slot;
}

void InputService::HandleEvent(const SDL_Event& e) {
    EventSystem& ui = EventSystem::Get();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0, control = (e.key.keysym.mod & KMOD_CTRL) != 0;
            OnKey(e.key.keysym.scancode, down, e.key.repeat != 0, shift, control);
            break;
        }
        case SDL_TEXTINPUT:
            ui.TextInput(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (cursorLocked) {
                // Screen y grows downwards; Look's y grows upwards.
                Action("Look")->PushDelta(Vector2(float(e.motion.xrel), float(-e.motion.yrel)));
                lookMoved = true;
                break;
            }
            mousePosition = ToPixels(float(e.motion.x), float(e.motion.y));
            if (!touchSeen) ui.PointerMove(EventSystem::kMousePointerId, mousePosition);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            OnMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                          ToPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Action("NextWeapon")->PushDelta(Vector2(float(e.wheel.x), float(e.wheel.y)));
            wheelMoved = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            touchSeen = true;
            Vector2 p(e.tfinger.x * float(Screen::Width()), (1.f - e.tfinger.y) * float(Screen::Height()));
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            if (e.type == SDL_FINGERDOWN)
                ui.PointerDown(slot, p);
            else if (e.type == SDL_FINGERMOTION)
                ui.PointerMove(slot, p);
            else {
                ui.PointerUp(slot, p);
                fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                CancelAll();
            break;
        default:
            break;
    }
}

void InputService::OnKey(int scancode, bool down, bool repeat, bool shift, bool control) {
    if (scancode < 0 || scancode >= int(keys.size())) return;
    EventSystem& ui = EventSystem::Get();
    UiKey key;
    if (down && UiKeyOf(scancode, key)) ui.KeyDown(key, {shift, control});
    // Typing into a field is not playing.
    if (ui.TextInputActive() && down) return;
    if (repeat) return;
    keys[size_t(scancode)] = down;
    for (const InputBinding& b : DefaultBindings::All()) {
        if (b.source == BindingSource::Key && b.code == scancode) {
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
                a->SetButton(any);
            }
        } else if (b.source == BindingSource::KeyComposite &&
                   (b.up == scancode || b.down == scancode || b.left == scancode || b.right == scancode)) {
            UpdateComposite(b);
        }
    }
}

void InputService::UpdateComposite(const InputBinding& b) {
    Vector2 v(float(keys[size_t(b.right)]) - float(keys[size_t(b.left)]),
              float(keys[size_t(b.up)]) - float(keys[size_t(b.down)]));
    if (v.x != 0 && v.y != 0) v = glm::normalize(v);
    if (InputAction* a = Action(b.action)) a->SetVector2(v);
}

void InputService::OnMouseButton(int button, bool down, const Vector2& position) {
    if (!cursorLocked && !touchSeen) {
        mousePosition = position;
        // The UI gets the left button; the game's mouse actions keep working either way.
        if (button == SDL_BUTTON_LEFT) {
            EventSystem& ui = EventSystem::Get();
            if (down)
                ui.PointerDown(EventSystem::kMousePointerId, position, ButtonOf(button));
            else
                ui.PointerUp(EventSystem::kMousePointerId, position);
        }
    }
    for (const InputBinding& b : DefaultBindings::All())
        if (b.source == BindingSource::MouseButton && b.code == button)
            if (InputAction* a = Action(b.action)) a->SetButton(down);
}

}  // namespace kestrel::engine
