/*
 * Instantiates the control set that the player's setting selects when the interface wakes, then
 * switches off the objects of unwanted components.
 */
#include "game/hud/controls/JoysticksCreator.h"

#include "engine/core/Engine.h"
#include "game/hud/controls/ScreenHelper.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

namespace {

engine::GameObject* FirstWith(engine::Transform& root, const std::string& typeName) {
    for (engine::Transform* child : root.Children()) {
        engine::GameObject* go = child->GetGameObject();
        // Depth first, and a destroyed object is passed over with everything below it.
        if (!go->IsAlive()) continue;
        if (go->GetComponentByTypeName(typeName)) return go;
        if (engine::GameObject* found = FirstWith(*child, typeName)) return found;
    }
    return nullptr;
}

}  // namespace

void JoysticksCreator::Awake() {
    // A new interface may sit on a screen of another size.
    ScreenHelper::Forget();
    engine::Transform* holder = joysticksHolder.Get();
    if (!holder) holder = GetTransform();
    const std::string& set =
        PrefsManager::GetSettingNonButtonJoystick() ? joysticksWithoutButtons : joysticksWithButtons;
    engine::Instantiate(set, holder);
    // Has to follow the instantiation, since the search runs over the new controls; each name
    // switches off the first match, and a name without one is ignored.
    for (const std::string& typeName : componentsToDisable)
        if (engine::GameObject* go = FirstWith(*holder, typeName)) go->SetActive(false);
}

}  // namespace kestrel
