#pragma once

#include <memory>
#include <string>

#include "game/catalogue/GameMode.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// Ids, names and pictures of the two game modes.
class GameModesManager {
public:
    static std::string GetModeId(GameMode mode);
    // Classic when no mode has the id.
    static GameMode GetModeById(const std::string& id);
    static std::string GetModeName(GameMode mode);
    static std::string GetModeImagePath(GameMode mode);
    static std::shared_ptr<engine::Sprite> GetModeImage(GameMode mode);
};

}  // namespace kestrel
