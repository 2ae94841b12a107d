#pragma once

namespace kestrel {

// The room's master role moved to another client.
class IOnMasterClientSwitched {
public:
    virtual ~IOnMasterClientSwitched() = default;
    virtual void OnMasterClientSwitched() = 0;
};

}  // namespace kestrel
