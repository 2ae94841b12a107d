/*
 * Turns SDL's event queue into the engine's input events, one for each successful PollEvent call.
 * Every event taken from the queue goes to the window first, when there is one, and then through
 * Translate, which either fills an InputEvent or returns nothing. Events without a translation are
 * skipped within the same call, so a false result means the queue ran empty. Callers should
 * therefore poll until false to take in all pending input.
 */
#include "engine/drivers/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "engine/drivers/sdl/SdlWindow.h"
#include "engine/input/Key.h"

namespace kestrel::engine {

// SDL's scancodes are the USB HID usage ids our keys are numbered by.
static_assert(SDL_SCANCODE_A == Key::A && SDL_SCANCODE_Z == Key::Z && SDL_SCANCODE_RETURN == Key::Return &&
              SDL_SCANCODE_ESCAPE == Key::Escape && SDL_SCANCODE_BACKSPACE == Key::Backspace &&
              SDL_SCANCODE_TAB == Key::Tab && SDL_SCANCODE_SPACE == Key::Space &&
              SDL_SCANCODE_HOME == Key::Home && SDL_SCANCODE_PAGEUP == Key::PageUp &&
              SDL_SCANCODE_DELETE == Key::Delete && SDL_SCANCODE_END == Key::End &&
              SDL_SCANCODE_PAGEDOWN == Key::PageDown && SDL_SCANCODE_RIGHT == Key::Right &&
              SDL_SCANCODE_LEFT == Key::Left && SDL_SCANCODE_DOWN == Key::Down &&
              SDL_SCANCODE_UP == Key::Up && SDL_SCANCODE_KP_ENTER == Key::KeypadEnter &&
              SDL_SCANCODE_LCTRL == Key::LeftControl && SDL_SCANCODE_LSHIFT == Key::LeftShift &&
              SDL_SCANCODE_LALT == Key::LeftAlt && SDL_SCANCODE_RCTRL == Key::RightControl &&
              SDL_SCANCODE_RSHIFT == Key::RightShift && SDL_SCANCODE_RALT == Key::RightAlt &&
              SDL_NUM_SCANCODES == Key::kCount);
// Translate copies SDL's button number unchanged, which is right only while these values agree.
static_assert(SDL_BUTTON_LEFT == InputEvent::kLeftButton && SDL_BUTTON_MIDDLE == InputEvent::kMiddleButton &&
              SDL_BUTTON_RIGHT == InputEvent::kRightButton);

SdlEventPump::SdlEventPump(SdlWindow* w) : window(w) {}

bool SdlEventPump::PollEvent(InputEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Comes before translation so the window also sees the events that are dropped below.
        if (window) window->HandleEvent(e);
        if (auto translated = Translate(e)) {
            out = std::move(*translated);
            return true;
        }
    }
    return false;
}

// SDL sends SDL_TEXTINPUT only while text input is active, so Text events depend on this switch;
// key events arrive either way.
void SdlEventPump::SetTextInput(bool active) {
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// An empty result means the event is of no interest to the engine, not that something failed.
std::optional<InputEvent> SdlEventPump::Translate(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            // A scancode names the key's physical place, so bindings stay put when the keyboard
            // layout changes; typed characters come from Text events instead.
            out.key = int(e.key.keysym.scancode);
            out.repeat = e.key.repeat != 0;
            // KMOD_SHIFT and KMOD_CTRL each cover the left and right key, so either one sets the
            // flag.
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            out.control = (e.key.keysym.mod & KMOD_CTRL) != 0;
            return out;
        case SDL_TEXTINPUT:
            out.type = InputEventType::Text;
            out.text = e.text.text;
            return out;
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a made-up mouse. The finger cases below already
            // deliver that touch, so letting this through would count it twice; the button and
            // wheel cases do the same.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEventType::MouseMotion;
            out.x = float(e.motion.x);
            out.y = float(e.motion.y);
            out.dx = float(e.motion.xrel);
            out.dy = float(e.motion.yrel);
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                     : InputEventType::MouseButtonUp;
            out.button = e.button.button;
            out.x = float(e.button.x);
            out.y = float(e.button.y);
            return out;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEventType::MouseWheel;
            // The wheel's scroll amounts travel in dx and dy, the fields that hold pointer
            // movement for MouseMotion; x and y are left at their defaults.
            out.dx = float(e.wheel.x);
            out.dy = float(e.wheel.y);
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.type = e.type == SDL_FINGERDOWN     ? InputEventType::FingerDown
                       : e.type == SDL_FINGERMOTION ? InputEventType::FingerMotion
                                                    : InputEventType::FingerUp;
            out.finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, unlike the mouse's window
            // coordinates: the middle of a window 800 wide is 0.5 here but 400 for the mouse.
            out.x = e.tfinger.x;
            out.y = e.tfinger.y;
            return out;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                return InputEvent{.type = InputEventType::FocusLost};
            // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user, while
            // RESIZED covers only outside changes. Other window events reach the window object but
            // not the caller.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return InputEvent{.type = InputEventType::SizeChanged};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace kestrel::engine
