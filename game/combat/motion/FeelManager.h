#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/combat/motion/Feel.h"

namespace kestrel {

// Holds the body's feel preset for its motions.
class FeelManager : public engine::Behaviour {
public:
    std::shared_ptr<const FeelPreset> preset;
};

// Carried by a weapon: its offsets and recoil.
class ItemAnimation : public engine::Behaviour {
public:
    std::shared_ptr<const ItemAnimationData> data;
};

}  // namespace kestrel
