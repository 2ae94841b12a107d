#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Image;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

struct PlayerData;

// One participant's line on the scoreboard.
class PlayerScoreRowObj : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/results/player_score_row";
    static constexpr float kOddAlpha = 0.64f;
    static constexpr float kEvenAlpha = 0.25f;

    // Black background, darker on odd lines; the player's own rank badge in its tier colour.
    void Setup(const PlayerData& playerData, int index);

    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> rank;
    engine::Ref<engine::Text> nickname;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> deaths;
    engine::Ref<engine::Text> score;
};

}  // namespace kestrel
