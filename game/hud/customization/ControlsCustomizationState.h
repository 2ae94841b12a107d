#pragma once

namespace kestrel {

// The controls editor: nothing chosen, one control chosen, or one of the three questions.
enum class ControlsCustomizationState {
    Main = 0,
    SetupButton = 1,
    ConfirmApply = 2,
    ConfirmReset = 3,
    ConfirmExit = 4,
};

}  // namespace kestrel
