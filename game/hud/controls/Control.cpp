/*
 * Maps each Control value to its fixed name and throws for values outside the range.
 */
#include "game/hud/controls/Control.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kestrel {

std::string_view ControlName(Control control) {
    // Indexed by the enum's value, so the order must match Control; reordering either one alone
    // would mislabel controls.
    static constexpr std::array<std::string_view, kControlCount> kNames{
        "Move",    "FireLeft", "FireRight",     "Reload",      "FlipWeapon", "Aim",  "Knife",
        "Grenade", "Pose",     "InspectWeapon", "PlantDefuse", "Jump",       "Shop", "PickUpWeapon"};
    int index = static_cast<int>(control);
    if (index < 0 || index >= kControlCount) throw std::out_of_range("no control " + std::to_string(index));
    return kNames[index];
}

}  // namespace kestrel
