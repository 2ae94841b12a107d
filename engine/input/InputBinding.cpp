#include "engine/input/InputBinding.h"

#include <SDL2/SDL.h>

namespace kestrel::engine {

const std::vector<InputBinding>& DefaultBindings::All() {
    static const std::vector<InputBinding> bindings = {
        {"Fire", BindingSource::MouseButton, SDL_BUTTON_LEFT},
        {"Aim", BindingSource::MouseButton, SDL_BUTTON_RIGHT},
        {"Reload", BindingSource::Key, SDL_SCANCODE_R},
        {"Inspect", BindingSource::Key, SDL_SCANCODE_F},
        {"Grenade", BindingSource::Key, SDL_SCANCODE_G},
        {"Knife", BindingSource::Key, SDL_SCANCODE_V},
        {"NextWeapon", BindingSource::Key, SDL_SCANCODE_Q},
        {"NextWeapon", BindingSource::MouseWheel},
        {"Jump", BindingSource::Key, SDL_SCANCODE_SPACE},
        {"Run", BindingSource::Key, SDL_SCANCODE_LSHIFT},
        {"Run", BindingSource::Key, SDL_SCANCODE_RSHIFT},
        {"Crouch", BindingSource::Key, SDL_SCANCODE_C},
        {"Buy", BindingSource::Key, SDL_SCANCODE_B},
        {"Interact", BindingSource::Key, SDL_SCANCODE_E},
        {"LockCursor", BindingSource::Key, SDL_SCANCODE_ESCAPE},
        {"Move", BindingSource::KeyComposite, 0, SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A,
         SDL_SCANCODE_D},
        {"Look", BindingSource::MouseDelta},
    };
    return bindings;
}

}  // namespace kestrel::engine
