#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/combat/health/IPlayerDeathListener.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// One per match scene: the parent under which the match interface is created. At most one of the
// game, round-end and spectator interfaces exists at a time; the pause menu goes on top.
class UiSpawner : public SceneSingleton<UiSpawner>, public ILocalPlayerDeathListener {
public:
    static constexpr const char* kNormalUi = "ui/normalUi";
    static constexpr const char* kGunGameUi = "ui/gunGameUi";
    static constexpr const char* kRoundEndsUi = "ui/roundEndsUi";
    static constexpr const char* kSpectatorUi = "ui/spectatorUi";
    static constexpr const char* kPauseUi = "ui/pauseUi";

    // Template paths of the five interfaces.
    std::string normalUi = kNormalUi;
    std::string gunGameUi = kGunGameUi;
    std::string roundEndsUi = kRoundEndsUi;
    std::string spectatorUi = kSpectatorUi;
    std::string pauseUi = kPauseUi;

    // The gun-game or classic interface for GameInfo::Get().gameMode; another mode value throws.
    engine::GameObject* SpawnGameUi();
    engine::GameObject* SpawnRoundEndsUi();
    engine::GameObject* SpawnSpectatorUi();
    // On top of whatever is there.
    engine::GameObject* SpawnPause();

    // The registered spawner shows the spectator view.
    void OnLocalPlayerDied() override {
        if (get() == this) SpawnSpectatorUi();
    }

private:
    engine::GameObject* ReplaceWith(const std::string& path);
};

}  // namespace kestrel
