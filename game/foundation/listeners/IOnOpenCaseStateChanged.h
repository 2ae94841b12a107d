#pragma once

#include "game/foundation/OpenCaseState.h"

namespace kestrel {

// The case scene switched panel.
class IOnOpenCaseStateChanged {
public:
    virtual ~IOnOpenCaseStateChanged() = default;
    virtual void OnOpenCaseStateChanged(OpenCaseState state) = 0;
};

}  // namespace kestrel
