/*
 * Lets one holder publish the XP table and start the rank split, then keeps its object across
 * scene loads; a surplus holder destroys its object before touching any of that.
 */
#include "game/progression/XpManagerHolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/progression/RankManager.h"
#include "game/progression/XpManager.h"

namespace kestrel {

namespace {

XpManager* FindInScene(const engine::Scene* scene) {
    for (const auto& go : scene->Objects())
        if (go->IsAlive())
            if (XpManager* m = go->GetComponent<XpManager>()) return m;
    return nullptr;
}

}  // namespace

void XpManagerHolder::Awake() {
    if (engine::Engine::Get().FindObjectsOfType<XpManagerHolder>(false).size() > 1) {
        engine::Destroy(GetGameObject());
        return;
    }
    SceneSingleton<XpManagerHolder>::Awake();
    xpManager = FindInScene(GetGameObject()->GetScene());
    // Init reads thresholds through the singleton and xpManager, so both are set first; without
    // them the rank would stay at its current level.
    RankManager::Init();
    engine::DontDestroyOnLoad(GetGameObject());
}

}  // namespace kestrel
