#pragma once

#include <optional>
#include <string_view>

namespace kestrel {

// Which controls the pilot works: the desktop input actions, or injected fingers on the on-screen
// controls.
enum class AutopilotMode { Desktop, Touch };

// "desktop" or "touch"; none for anything else.
std::optional<AutopilotMode> ParseAutopilotMode(std::string_view text);

}  // namespace kestrel
