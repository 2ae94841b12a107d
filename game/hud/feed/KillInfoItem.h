#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

class WeaponInfo;

// One line of the kill feed: the killer, the weapon that killed (its picture, or its name when it
// has none), the headshot icon and the victim.
class KillInfoItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> killer;
    engine::Ref<engine::Text> killed;
    engine::Ref<engine::GameObject> headshot;
    engine::Ref<engine::Image> weapon;
    engine::Ref<engine::Text> weaponName;
    // The weapon the line shows; none for a death without one (the bomb, a fall).
    std::shared_ptr<WeaponInfo> weaponInfo;
};

}  // namespace kestrel
