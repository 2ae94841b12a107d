/*
 * Turns text into a mode by exact, case-sensitive match, so "Touch" gives none.
 */
#include "game/autopilot/AutopilotMode.h"

namespace kestrel {

std::optional<AutopilotMode> ParseAutopilotMode(std::string_view text) {
    if (text == "desktop") return AutopilotMode::Desktop;
    if (text == "touch") return AutopilotMode::Touch;
    return std::nullopt;
}

}  // namespace kestrel
