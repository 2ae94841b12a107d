#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The settings screen and the statistics screen's stand-in.
class SettingsScreenTemplates {
public:
    static void AddSettings(engine::GameObject& canvas);
    static void AddStatistics(engine::GameObject& canvas);
};

}  // namespace kestrel
