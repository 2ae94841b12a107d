#pragma once

#include <functional>

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The settings widgets shared by the menu's settings screen and the pause overlay: sound,
// vibration, sensitivity, graphics level, the keys of the desktop controls, and (when given a
// callback) the button to the controls editor. The returned root carries the
// SettingsValuesListener that fills them.
class SettingsPage {
public:
    struct Options {
        // Shown as the controls editor button when set.
        std::function<void()> onControlsCustomize;
    };
    static engine::GameObject& Build(engine::GameObject& parent, const Options& options);
};

}  // namespace kestrel
