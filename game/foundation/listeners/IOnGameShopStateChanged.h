#pragma once

namespace kestrel {

// The in-match shop opened or closed.
class IOnGameShopStateChanged {
public:
    virtual ~IOnGameShopStateChanged() = default;
    virtual void OnGameShopStateChanged(bool visible) = 0;
};

}  // namespace kestrel
