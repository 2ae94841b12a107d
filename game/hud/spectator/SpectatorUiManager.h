#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The screen after the local player's death: whom the spectator camera follows, the next-character
// button, the mode's top bar (spawned a moment later) and the banner of the side that won.
class SpectatorUiManager : public engine::Behaviour, public ITeamWinView {
public:
    static constexpr const char* kCameraName = "spectator cam";
    // Narrower than the player's own view: the spectator only watches.
    static constexpr float kCameraFieldOfView = 80;
    static constexpr float kTopBarDelay = 0.25f;
    static constexpr float kFirstTargetDelay = 3;
    // The banner waits above the screen, then drops in from 30 units above its place.
    static constexpr float kBannerHiddenHeight = 90;
    static constexpr float kBannerHeight = -60;
    static constexpr float kBannerDrop = 30;
    static constexpr float kBannerTime = 0.3f;

    engine::Ref<engine::Text> nicknameText;
    engine::Ref<engine::Text> characterTeamText;
    engine::Ref<engine::Text> teamWinsText;
    std::string classicTopBar;
    std::string ggTopBar;

    // The character being watched, or none.
    static CharacterBehaviour* GetAim() { return Watching().aim.Get(); }
    // True while a spectator screen exists.
    static bool IsSpectating() { return Watching().spectating; }

    static std::string TeamWinsText(Team winnerTeam);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ShowTeamWinText(Team winnerTeam) override;
    // Taps before the first target was chosen do nothing.
    void OnNextCharacterClick();
    bool IsFirstTargetPending() const { return firstTargetPending; }

private:
    engine::Coroutine ShowTopBarAndFirstTarget();
    void ChooseCharacter();
    void ShowCharacter(const std::string& nickname, Team team);
    void CreateCamera();

    bool firstTargetPending = true;

    // Whom this game's spectator view watches.
    struct Watched {
        engine::Ref<CharacterBehaviour> aim;
        bool spectating = false;
    };
    static Watched& Watching() { return GameContext::Get().Part<Watched>(); }
};

}  // namespace kestrel
