/*
 * Creates the match interfaces from template paths under the spawner's own transform. The game,
 * round-end and spectator interfaces go through ReplaceWith, which clears the children first; the
 * pause menu skips that step and so leaves the others standing.
 */
#include "game/match/UiSpawner.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"

namespace kestrel {

engine::GameObject* UiSpawner::ReplaceWith(const std::string& path) {
    // Takes an open pause menu away too, as it is a child of the same transform.
    Util::DestroyAllChilds(GetTransform());
    return engine::Instantiate(path, GetTransform());
}

engine::GameObject* UiSpawner::SpawnGameUi() {
    switch (GameInfo::Get().gameMode) {
        case GameMode::GunGame:
            return ReplaceWith(gunGameUi);
        case GameMode::Classic:
            return ReplaceWith(normalUi);
    }
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(GameInfo::Get().gameMode)) +
                            " has no interface");
}

engine::GameObject* UiSpawner::SpawnRoundEndsUi() {
    return ReplaceWith(roundEndsUi);
}
engine::GameObject* UiSpawner::SpawnSpectatorUi() {
    return ReplaceWith(spectatorUi);
}
engine::GameObject* UiSpawner::SpawnPause() {
    return engine::Instantiate(pauseUi, GetTransform());
}

}  // namespace kestrel
