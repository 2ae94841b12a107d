#pragma once

#include "game/sprays/OwnedSprayData.h"

namespace kestrel {

// A spray's owned count changed (to 0 when its last copy went).
class IOnOwnedSprayCountChange {
public:
    virtual ~IOnOwnedSprayCountChange() = default;
    virtual void OnOwnedSprayCountChange(OwnedSprayData data) = 0;
};

}  // namespace kestrel
