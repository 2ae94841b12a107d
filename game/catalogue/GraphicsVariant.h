#pragma once

namespace kestrel {

// The graphics level stored in "pref_settings_graphics".
enum class GraphicsVariant : int { Low = 0, Medium = 1, High = 2 };

}  // namespace kestrel
