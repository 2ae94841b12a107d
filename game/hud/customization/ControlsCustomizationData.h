#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/hud/controls/Control.h"

namespace kestrel {

// The player's layout of the on-screen controls in the store: per control its anchored position
// (per axis), its opacity and its size. Missing values read as the default layout; values that do
// not parse, are not finite, lie off every supported canvas or outside the editor's slider ranges
// read as the default too, with a warning, so a bad store never hides or shrinks a control away.
class ControlsCustomizationData {
public:
    static constexpr const char* prefControlPos = "pref_control_pos_";
    static constexpr const char* prefControlOpacity = "pref_control_opacity_";
    static constexpr const char* prefControlSize = "pref_control_size_";
    // The editor's slider ranges: a control never fades out of sight nor shrinks out of reach.
    static constexpr float kMinOpacity = 0.2f;
    static constexpr float kMaxOpacity = 1.f;
    static constexpr float kMinSize = 0.5f;
    static constexpr float kMaxSize = 1.5f;

    static engine::Vector2 GetControlPos(Control control);
    static float GetControlOpacity(Control control);
    static float GetControlSize(Control control);
    static void SaveControlPos(Control control, engine::Vector2 pos);
    static void SaveControlOpacity(Control control, float opacity);
    static void SaveControlSize(Control control, float size);
    static engine::Vector2 GetDefaultPos(Control control);

    static std::string PosKey(Control control, char axis);
    static std::string OpacityKey(Control control);
    static std::string SizeKey(Control control);
};

}  // namespace kestrel
