#pragma once

#include <string>

#include "game/services/ads/IAdsListeners.h"

namespace kestrel {

// The advertising service: one initialisation, then loads and shows of named placements whose
// outcome comes back through the listener handed in. Callbacks run on the game's thread, never
// inside the call that asked for them.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) = 0;
    virtual void Load(const std::string& placement, IAdsLoadListener* listener) = 0;
    virtual void Show(const std::string& placement, IAdsShowListener* listener) = 0;
    // A listener that goes away hears nothing more.
    virtual void Forget(const IAdsLoadListener* listener) = 0;
    virtual void Forget(const IAdsShowListener* listener) = 0;
};

}  // namespace kestrel
