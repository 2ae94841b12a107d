#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The scoreboard panel, two team columns with their buttons, and its row.
class ScoreboardTemplates {
public:
    static constexpr float kRowHeight = 20;

    static void Register(engine::Resources& resources);

    static void AddScoreboardPanel(engine::GameObject& canvas);
    static void BuildRow(engine::GameObject& root);
};

}  // namespace kestrel
