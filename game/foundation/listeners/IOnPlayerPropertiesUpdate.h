#pragma once

namespace kestrel {

// A player's custom properties changed.
class IOnPlayerPropertiesUpdate {
public:
    virtual ~IOnPlayerPropertiesUpdate() = default;
    virtual void OnPlayerPropertiesUpdate() = 0;
};

}  // namespace kestrel
