/*
 * Writes the local player's level into a text found below this object, once on start and again on
 * each UpdateLevelText call.
 */
#include "game/hud/gungame/LevelTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/gungame/GGLevelsManager.h"

namespace kestrel {

std::string LevelTextManager::LevelText(int level) {
    return "Level " + std::to_string(level) + "/" + std::to_string(GGLevelsManager::levelsCount);
}

void LevelTextManager::Awake() {
    SceneSingleton::Awake();
    // The base Awake can remove a duplicate, which must not go on to bind a label.
    if (!IsAlive()) return;
    levelText.Reset(GetComponentInChildren<engine::Text>(true));
}

// A fresh interface after a respawn shows the level before the next refresh.
void LevelTextManager::Start() {
    UpdateLevelText();
}

void LevelTextManager::UpdateLevelText() {
    const auto& record = GameResultsHolder::Get().myPlayerData;
    // Without a label or a player record, the text stays as it was.
    if (!levelText || !record) return;
    Util::SetTextWithUpdate(levelText.Get(), LevelText(record->ggLevel));
}

}  // namespace kestrel
