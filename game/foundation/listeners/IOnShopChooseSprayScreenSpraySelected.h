#pragma once

#include <memory>

namespace kestrel {

class SprayInfo;

// A spray was picked in the paint shop's chooser.
class IOnShopChooseSprayScreenSpraySelected {
public:
    virtual ~IOnShopChooseSprayScreenSpraySelected() = default;
    virtual void OnShopChooseSprayScreenSpraySelected(const std::shared_ptr<SprayInfo>& info) = 0;
};

}  // namespace kestrel
