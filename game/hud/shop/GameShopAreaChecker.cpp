/*
 * Decides when the shop button may be seen. Start gathers the team's spawn points, the button and
 * the radius once, then starts a coroutine that measures the body's distance at intervals. The
 * chat listener only stores a flag, so opening the chat hides the button at the next check, not at
 * once.
 */
#include "game/hud/shop/GameShopAreaChecker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/LoadedMap.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/shop/GameShopButton.h"
#include "game/match/SpawnPoint.h"

namespace kestrel {

using engine::Engine;

float GameShopAreaChecker::LoadedMapShopRadius() {
    const world::MapDefinition* map = LoadedMap::Get().definition;
    return map ? map->shopRadius : kDefaultShopRadius;
}

void GameShopAreaChecker::Start() {
    // Online, every client builds every body; only the own one looks for the shop.
    if (GameInfo::Get().isMp && !isPlayer) {
        // Removes just this component and leaves the body. The return keeps the check loop from
        // starting.
        engine::Destroy(this);
        return;
    }
    CharacterBehaviour* body = GetPlayer();
    // The body's own record decides the team; without one the game-wide player team stands in. The
    // team is read only here, so a later change does not alter the collected points.
    Team team = body && body->playerData ? body->playerData->team : GameInfo::Get().playerTeam;
    spawnPoints.clear();
    for (SpawnPoint* point : Engine::Get().FindObjectsOfType<SpawnPoint>(true))
        if (point->team == team) spawnPoints.emplace_back(point);
    shopBtn.Reset(Engine::Get().FindObjectOfType<GameShopButton>(true));
    shopRadius = LoadedMapShopRadius();
    engine::StartCoroutine(this, CheckLoop());
}

bool GameShopAreaChecker::IsInShopArea() const {
    CharacterBehaviour* body = GetPlayer();
    if (!body) return false;
    const engine::Vector3 position = body->GetTransform()->Position();
    for (const auto& point : spawnPoints)
        if (point && engine::math::Distance(position, point->GetTransform()->Position()) <= shopRadius) return true;
    return false;
}

engine::Coroutine GameShopAreaChecker::CheckLoop() {
    while (true) {
        // A new random delay of 0.3 to 0.6 seconds is drawn for each round.
        co_await engine::WaitForSeconds{engine::Random::Range(kMinCheckDelay, kMaxCheckDelay)};
        if (!shopBtn) co_return;
        SetButtonVisible(IsInShopArea() && !chatVisible);
    }
}

void GameShopAreaChecker::SetButtonVisible(bool visible) {
    // Without this return each check would kill and restart the fade.
    if (visible == isBtnVisible) return;
    if (engine::CanvasGroup* group = shopBtn->canvasGroup.Get()) {
        Util::SetClickable(group, visible);
        engine::Tweens::Kill(group);
        // Shown, the button fades to its ControlOpacity value rather than to full opacity.
        engine::UiTweens::Fade(group, visible ? ControlOpacity::Of(*shopBtn, 1) : 0.f, kButtonFadeTime);
    }
    isBtnVisible = visible;
}

}  // namespace kestrel
