#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

// One of the ten slots of the room: a nickname on a side-coloured background.
class PlayerItemObj : public engine::Behaviour {
public:
    void Setup(const std::string& nickname, const engine::Color& background);

    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> playerName;
};

}  // namespace kestrel
