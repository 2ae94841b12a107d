#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The three panels a tap moves through before the scoreboard, and the flying score token.
class ProgressPanelsTemplates {
public:
    static void Register(engine::Resources& resources);

    static void AddRankPanel(engine::GameObject& canvas);
    static void AddNewRankRewardPanel(engine::GameObject& canvas);
    static void AddRewardPanel(engine::GameObject& canvas);
    static void BuildScoreItem(engine::GameObject& root);
};

}  // namespace kestrel
