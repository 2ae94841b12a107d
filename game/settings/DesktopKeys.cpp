/*
 * Builds the list of controls by asking the engine's bindings to describe each action of a fixed
 * table. The table sets the order and the wording, the bindings supply the keys.
 */
#include "game/settings/DesktopKeys.h"

#include <utility>

#include "engine/input/InputBinding.h"

namespace kestrel {

std::vector<DesktopKeys::Row> DesktopKeys::Rows() {
    static const std::pair<const char*, const char*> kActions[] = {
        {"Move", "Move"},
        {"Look", "Look"},
        {"Fire", "Fire"},
        {"Aim", "Aim"},
        {"Jump", "Jump"},
        {"Run", "Run (hold)"},
        {"Crouch", "Crouch (hold)"},
        {"Reload", "Reload"},
        {"Knife", "Knife"},
        {"Grenade", "Grenade"},
        {"NextWeapon", "Next weapon"},
        {"Inspect", "Inspect"},
        {"Buy", "Shop"},
        {"PickUp", "Pick up"},
        {"Chat", "Chat (online)"},
        {"Interact", "Plant / defuse (hold)"},
        {"Pause", "Pause"},
        {"LockCursor", "Free / capture cursor"},
    };
    std::vector<Row> rows;
    for (const auto& [action, what] : kActions) {
        std::string keys = engine::DefaultBindings::Describe(action);
        // An action whose description is empty gets no row, so the list can be shorter than the
        // table.
        if (!keys.empty()) rows.push_back({what, std::move(keys)});
    }
    // This row is fixed text rather than a binding, so it is there whatever the bindings hold, and
    // it comes last.
    rows.push_back({"Capture cursor", "Left click on the view"});
    return rows;
}

}  // namespace kestrel
