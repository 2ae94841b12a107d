/*
 * Draws a spray under the price limits, adds it to the owned sprays and returns its texture.
 * InstallFor puts the game context's instance in place as the grant.
 */
#include "game/scenes/StoredSprayRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayDraw.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

std::shared_ptr<engine::Texture> StoredSprayRewards::GrantSpray(int32_t priceBelow, int32_t gPriceBelow) {
    auto spray = SprayDraw::Draw(SprayCatalogue::GetAllSprayInfos(), SprayCondition::PricedBelow(priceBelow, gPriceBelow));
    // With nothing cheap enough, the owned stock stays as it was and the caller gets null.
    if (!spray) {
        engine::LogError("sprays: no spray below " + std::to_string(priceBelow) + " coins and " +
                         std::to_string(gPriceBelow) + " g-coins to grant");
        return nullptr;
    }
    OwnedSpraysDataManager::AppendOwnedSprayInfo(*spray);
    return spray->texture;
}

void StoredSprayRewards::InstallFor(engine::Engine& engine) {
    RewardSprayGrant::Install(&GameContext::Of(engine).Part<StoredSprayRewards>());
}

}  // namespace kestrel
