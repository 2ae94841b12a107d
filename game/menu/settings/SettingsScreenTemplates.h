#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The settings screen.
class SettingsScreenTemplates {
public:
    static void AddSettings(engine::GameObject& canvas);
};

}  // namespace kestrel
