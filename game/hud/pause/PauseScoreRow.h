#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Image;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

struct PlayerData;

// One line of the pause score table.
class PauseScoreRow : public engine::Behaviour {
public:
    static constexpr int kPointsPerKill = 20;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> nickname;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> deaths;
    engine::Ref<engine::Text> score;
    // The stripe that marks the local player's own line.
    engine::Ref<engine::Image> localMark;

    // Even positions from 0 are darker than odd ones.
    void Show(const PlayerData& record, int position, bool local);
};

}  // namespace kestrel
