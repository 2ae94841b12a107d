#pragma once

namespace kestrel {

// The step of the on-screen controls editor.
enum class ControlsCustomizationState : int {
    Main = 0,
    SetupButton = 1,
    ConfirmApply = 2,
    ConfirmReset = 3,
    ConfirmExit = 4
};

}  // namespace kestrel
