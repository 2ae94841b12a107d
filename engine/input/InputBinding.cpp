#include "engine/input/InputBinding.h"

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace kestrel::engine {

const std::vector<InputBinding>& DefaultBindings::All() {
    static const std::vector<InputBinding> bindings = {
        {"Fire", BindingSource::MouseButton, InputEvent::kLeftButton},
        {"Aim", BindingSource::MouseButton, InputEvent::kRightButton},
        {"Reload", BindingSource::Key, Key::R},
        {"Inspect", BindingSource::Key, Key::F},
        {"Grenade", BindingSource::Key, Key::G},
        {"Knife", BindingSource::Key, Key::V},
        {"NextWeapon", BindingSource::Key, Key::Q},
        {"NextWeapon", BindingSource::MouseWheel},
        {"Jump", BindingSource::Key, Key::Space},
        {"Run", BindingSource::Key, Key::LeftShift},
        {"Run", BindingSource::Key, Key::RightShift},
        {"Crouch", BindingSource::Key, Key::C},
        {"Buy", BindingSource::Key, Key::B},
        {"Interact", BindingSource::Key, Key::E},
        {"LockCursor", BindingSource::Key, Key::Escape},
        {"Move", BindingSource::KeyComposite, 0, Key::W, Key::S, Key::A, Key::D},
        {"Look", BindingSource::MouseDelta},
    };
    return bindings;
}

}  // namespace kestrel::engine
