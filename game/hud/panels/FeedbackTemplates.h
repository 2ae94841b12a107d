#pragma once

#include "game/hud/feed/KillsListManager.h"
#include "game/hud/panels/HudStyle.h"

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The pieces of the game interface that answer what happens in the match: the damage flash, the
// kill feed and its line, the streak banners, the armour gauge, the bomb notice and the plant and
// defuse buttons.
class FeedbackTemplates {
public:
    // The kill feed hangs from the top centre, under the top bar and its bomb icon.
    static constexpr float kKillLineHeight = 16;
    static constexpr float kKillFeedWidth = 260;
    static constexpr float kKillFeedTop = HudStyle::kEdge + HudStyle::kBarHeight + 24;
    static constexpr float kKillFeedHeight = KillsListManager::kMaxLines * (kKillLineHeight + 2);

    static void Register(engine::Resources& resources);

    static void AddDamageFlash(engine::GameObject& ui);
    // The feed's container.
    static engine::GameObject& AddKillFeed(engine::GameObject& ui);
    static void AddCombos(engine::GameObject& ui);
    static void AddArmor(engine::GameObject& ui);
    static void AddBombInfo(engine::GameObject& ui);
    static void AddBombButtons(engine::GameObject& ui);

    static void BuildKillLine(engine::GameObject& root);
};

}  // namespace kestrel
