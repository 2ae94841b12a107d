/*
 * Keeps a single bought case as a rarity name in the prefs store, so setting another replaces it.
 * Start reads it without removing it and picks the scene's first state from it. The open press on
 * the case's screen later removes it through ConsumeCaseToOpen.
 */
#include "game/menu/cases/CaseOpenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/menu/cases/CaseScreens.h"
#include "game/menu/cases/OpenCaseState.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

void CaseOpenManager::SetCaseToOpen(Rarity rarity) {
    PrefsManager::Store().SetString(kPrefCaseToOpen, CaseContents::Name(rarity));
}

std::optional<Rarity> CaseOpenManager::ConsumeCaseToOpen() {
    auto rarity = PendingCase();
    PrefsManager::Store().DeleteKey(kPrefCaseToOpen);
    return rarity;
}

std::optional<Rarity> CaseOpenManager::PendingCase() {
    const std::string text = PrefsManager::Store().GetString(kPrefCaseToOpen, "");
    if (text.empty()) return std::nullopt;
    auto rarity = CaseContents::Parse(text);
    if (!rarity) {
        engine::LogError(std::string(kPrefCaseToOpen) + ": \"" + text + "\" is no case rarity; dropped");
        PrefsManager::Store().DeleteKey(kPrefCaseToOpen);
    }
    return rarity;
}

void CaseOpenManager::Start() {
    if (auto rarity = PendingCase()) {
        // Set before the state changes, because the screen reads its rarity for the picture and
        // the texts once SingleCase arrives.
        if (auto* single = engine::Engine::Get().FindObjectOfType<SingleCaseScreen>(true)) single->rarity = *rarity;
        OpenCaseStateManager::UpdateState(OpenCaseState::SingleCase);
    } else {
        OpenCaseStateManager::UpdateState(OpenCaseState::ChooseCase);
    }
}

}  // namespace kestrel
