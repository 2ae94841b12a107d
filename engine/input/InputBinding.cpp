/*
 * Holds the table that ties action names to controls and puts those controls into words for the
 * player. The input service walks the same table to route keys and mouse buttons, so a changed row
 * alters both the control and its description. Mouse motion and the wheel are different: the
 * service feeds Look and NextWeapon by name, and their rows here serve the description.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace kestrel::engine {

// Built on the first call and shared afterwards. An action may have several rows, and their order
// is the order Describe lists them in. The names must match InputService::kActionNames, since the
// service skips a row whose action it cannot find. The composite row gives its keys as up, down,
// left, right after an unused code of 0.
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
        {"PickUp", BindingSource::Key, Key::X},
        {"Chat", BindingSource::Key, Key::T},
        {"Pause", BindingSource::Key, Key::Escape},
        {"LockCursor", BindingSource::Key, Key::LeftAlt},
        {"Move", BindingSource::KeyComposite, 0, Key::W, Key::S, Key::A, Key::D},
        {"Look", BindingSource::MouseDelta},
    };
    return bindings;
}

namespace {

std::string KeyName(int code) {
    // Relies on the letter codes being consecutive: R lies 17 after A, and 'A' + 17 is 'R'.
    if (code >= Key::A && code <= Key::Z) return std::string(1, char('A' + (code - Key::A)));
    switch (code) {
        case Key::Return:
            return "Enter";
        case Key::Escape:
            return "Esc";
        case Key::Backspace:
            return "Backspace";
        case Key::Tab:
            return "Tab";
        case Key::Space:
            return "Space";
        case Key::LeftShift:
            return "Left Shift";
        case Key::RightShift:
            return "Right Shift";
        case Key::LeftControl:
            return "Left Ctrl";
        case Key::RightControl:
            return "Right Ctrl";
        case Key::LeftAlt:
            return "Left Alt";
        case Key::RightAlt:
            return "Right Alt";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        default:
            return "Key " + std::to_string(code);
    }
}

std::string MouseButtonName(int button) {
    switch (button) {
        case InputEvent::kLeftButton:
            return "Left click";
        case InputEvent::kRightButton:
            return "Right click";
        case InputEvent::kMiddleButton:
            return "Middle click";
        default:
            // Buttons without a name show their number, so 4 reads "Mouse button 4".
            return "Mouse button " + std::to_string(button);
    }
}

std::string DescribeOne(const InputBinding& b) {
    switch (b.source) {
        case BindingSource::Key:
            return KeyName(b.code);
        case BindingSource::MouseButton:
            return MouseButtonName(b.code);
        case BindingSource::MouseDelta:
            return "Mouse";
        case BindingSource::MouseWheel:
            return "Wheel";
        case BindingSource::KeyComposite:
            // Read out as up, left, down, right, which gives the familiar "W A S D" although the
            // row stores W, S, A, D.
            return KeyName(b.up) + " " + KeyName(b.left) + " " + KeyName(b.down) + " " + KeyName(b.right);
    }
    return {};
}

}  // namespace

// "Run" gives "Left Shift / Right Shift", and "NextWeapon" gives "Q / Wheel".
std::string DefaultBindings::Describe(std::string_view action) {
    std::string text;
    for (const InputBinding& b : All()) {
        if (b.action != action) continue;
        if (!text.empty()) text += " / ";
        text += DescribeOne(b);
    }
    return text;
}

}  // namespace kestrel::engine
