#pragma once

#include "game/foundation/OpenCaseState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnOpenCaseStateChanged.h"

namespace kestrel {

// The case scene's panels.
class OpenCaseStateManager : public StateHolder<OpenCaseState, IOnOpenCaseStateChanged,
                                                &IOnOpenCaseStateChanged::OnOpenCaseStateChanged> {
public:
};

}  // namespace kestrel
