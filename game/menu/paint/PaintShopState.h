/*
 * Defines the paint shop's shared state and the events that carry the player's picks.
 * ShopStateManager ties StateHolder to the listener interface and the method that receives a
 * state, while each pick has a separate interface, so a panel implements only those it needs.
 */
#pragma once

#include <memory>

#include "game/foundation/StateHolder.h"

namespace kestrel {

class SprayInfo;
class Weapon;
class WeaponInfo;

// The values rise with depth, from the weapon list at 0 to the confirmation at 3.
enum class ShopState { Weapons = 0, Details = 1, ChooseSpray = 2, Confirm = 3 };

class IOnShopStateChanged {
public:
    virtual ~IOnShopStateChanged() = default;
    virtual void OnShopStateChanged(ShopState state) = 0;
};

// The paint shop's four screens.
class ShopStateManager : public StateHolder<ShopState, IOnShopStateChanged, &IOnShopStateChanged::OnShopStateChanged> {
public:
    // Lets a listener treat arrival from one screen differently from arrival from another.
    static bool PreviousIs(ShopState s) { return GetPreviousState() == s; }
};

// What the player picked, announced to the panels that remember it.
class IOnShopWeaponSelected {
public:
    virtual ~IOnShopWeaponSelected() = default;
    virtual void OnShopWeaponSelected(std::shared_ptr<WeaponInfo> info) = 0;
};
class IOnShopWeaponSpawned {
public:
    virtual ~IOnShopWeaponSpawned() = default;
    // Passes a raw pointer, which the choose-spray and confirm screens keep in an engine::Ref.
    virtual void OnShopWeaponSpawned(Weapon* weapon) = 0;
};
class IOnShopWeaponDetailSelected {
public:
    virtual ~IOnShopWeaponDetailSelected() = default;
    virtual void OnShopWeaponDetailSelected(int detailIndex) = 0;
};
class IOnShopChooseSprayScreenSpraySelected {
public:
    virtual ~IOnShopChooseSprayScreenSpraySelected() = default;
    virtual void OnShopChooseSprayScreenSpraySelected(std::shared_ptr<SprayInfo> info) = 0;
};
class IOnShopSprayConfirmed {
public:
    virtual ~IOnShopSprayConfirmed() = default;
    virtual void OnShopSprayConfirmed() = 0;
};

}  // namespace kestrel
