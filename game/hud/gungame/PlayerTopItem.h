#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

struct PlayerData;

// One row of the weapon-ladder standings: side background, level, nickname, and the marks of a
// side's leader and of the local player.
class PlayerTopItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> playerTeamBack;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> nickname;
    engine::Ref<engine::GameObject> topPlayerMark;
    engine::Ref<engine::GameObject> playerMark;
    // CT's and T's backgrounds; either may be none while its picture is missing.
    std::shared_ptr<engine::Sprite> blueTeamBack;
    std::shared_ptr<engine::Sprite> redTeamBack;

    void Setup(const PlayerData& record, bool isLeader, bool isLocalPlayer);
};

}  // namespace kestrel
