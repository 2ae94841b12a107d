#pragma once

#include <memory>
#include <string_view>

#include "game/combat/motion/Feel.h"

namespace kestrel {

// The tuned feel of our bodies and weapons.
class FeelPresets {
public:
    static std::shared_ptr<const FeelPreset> Player();
    // Pose offsets and recoil by model family ("pistol", "smg", "rifle", "sniper", "shotgun", "lmg").
    static std::shared_ptr<const ItemAnimationData> Item(std::string_view family);
};

}  // namespace kestrel
