#pragma once

#include "game/catalogue/Plant.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// Where the local player's plant and defuse go in an online match: to the room's bomb properties,
// whose changes the online rules announce to every client. The multiplayer layer installs the
// room's; offline there is none and the sites hear of them at once.
class BombNetwork {
public:
    virtual ~BombNetwork() = default;
    virtual void WriteBombPlanted(Plant site) = 0;
    virtual void WriteBombDefused() = 0;

    static void Install(BombNetwork* network) { Slot().installed = network; }
    // The installed one while the match is online, else none.
    static BombNetwork* Online();

private:
    struct Holder {
        BombNetwork* installed = nullptr;
    };
    static Holder& Slot() { return GameContext::Get().Part<Holder>(); }
};

}  // namespace kestrel
