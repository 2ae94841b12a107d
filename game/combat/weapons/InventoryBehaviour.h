#pragma once

#include "game/combat/health/OnPlayer.h"

namespace kestrel {

class WeaponBehaviour;

// The weapons a body carries, as every body's inventory answers them.
class InventoryBehaviour : public OnPlayer {
public:
    virtual int GetLastIndex() const = 0;
    virtual int GetNextIndex() const = 0;
    virtual WeaponBehaviour* GetEquipped() const = 0;
    virtual int GetEquippedIndex() const = 0;
    virtual void Init(int equippedAtStart) = 0;
    virtual WeaponBehaviour* Equip(int index) = 0;
};

}  // namespace kestrel
