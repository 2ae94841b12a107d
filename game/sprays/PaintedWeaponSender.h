#pragma once

#include "game/foundation/GameContext.h"
#include "game/sprays/AppliedSprayData.h"

namespace kestrel {

// Where the local player's painted weapon goes in an online match: online play installs the one
// sender that hands it to the other players. With none installed nothing is sent.
class PaintedWeaponSender {
public:
    virtual ~PaintedWeaponSender() = default;
    virtual void SendPaintedWeapon(const SharedWeaponInfoWithSprays& weapon) = 0;

    static void Install(PaintedWeaponSender* sender) { Slot().installed = sender; }
    static PaintedWeaponSender* Installed() { return Slot().installed; }

private:
    struct Holder {
        PaintedWeaponSender* installed = nullptr;
    };
    static Holder& Slot() { return GameContext::Get().Part<Holder>(); }
};

}  // namespace kestrel
