#include "game/multiplayer/players/MpPlayerObjectManager.h"

#include "engine/core/Engine.h"
#include "game/combat/body/Character.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponRack.h"
#include "game/multiplayer/players/OtherCharacter.h"

namespace kestrel {

void MpPlayerObjectManager::RackUnusedWeapons(engine::GameObject& body) {
    for (Inventory* hands : body.GetComponentsInChildren<Inventory>(true)) {
        if (hands->weapons.empty()) hands->Init(-1);  // the hands' weapons, none drawn
        WeaponRack::Get().Store(*hands);
    }
}

void MpPlayerObjectManager::KeepHalf(bool isOwn) {
    networkIdentity.Reset(GetGameObject()->GetComponent<NetworkBody>());
    // Our own body never shows the puppet's hands: their weapons serve the next copy instead.
    if (isOwn)
        for (auto& object : otherPlayerObjects)
            if (engine::GameObject* go = object.Get()) RackUnusedWeapons(*go);
    auto& objects = isOwn ? otherPlayerObjects : localPlayerObjects;
    auto& components = isOwn ? otherPlayerComponents : localPlayerComponents;
    for (auto& object : objects)
        if (engine::GameObject* go = object.Get()) engine::Destroy(go);
    for (auto& component : components)
        if (engine::Component* c = component.Get()) engine::Destroy(c);
    objects.clear();
    components.clear();
    // The first-person half tags its body as the player's; a puppet is nobody's player here.
    if (!isOwn) GetGameObject()->SetTag("Untagged");
}

CharacterBehaviour* MpPlayerObjectManager::GetCharacter() const {
    const NetworkBody* identity = networkIdentity.Get();
    if (!identity) return nullptr;
    if (identity->isOwn) return GetGameObject()->GetComponent<Character>();
    return GetGameObject()->GetComponent<OtherCharacter>();
}

}  // namespace kestrel
