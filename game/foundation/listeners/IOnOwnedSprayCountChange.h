#pragma once

namespace kestrel {

struct OwnedSprayData;

// The owned count of a spray changed.
class IOnOwnedSprayCountChange {
public:
    virtual ~IOnOwnedSprayCountChange() = default;
    virtual void OnOwnedSprayCountChange(const OwnedSprayData& data) = 0;
};

}  // namespace kestrel
