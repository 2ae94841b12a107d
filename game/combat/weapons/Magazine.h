#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// The weapon's magazine: its capacity; its object is hidden while the hand carries it away.
class Magazine : public engine::Behaviour {
public:
    int ammunitionTotal = 10;
    std::shared_ptr<engine::Sprite> sprite;

    int GetAmmunitionTotal() const { return ammunitionTotal; }
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite; }
};

}  // namespace kestrel
