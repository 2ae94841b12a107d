/*
 * Runs the spectator view: it creates the camera, brings in the mode's top bar, picks whom to
 * watch and shows that character's name and team. The choice is kept in the state behind
 * Watching(), which outlives a single call and is cleared again in OnDestroy. Start launches a
 * coroutine that makes the first choice in classic mode; later choices come from the next button.
 * FixedUpdate drops a target that has died and refreshes the labels.
 */
#include "game/hud/spectator/SpectatorUiManager.h"

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/SpectatorStart.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/hud/spectator/SpectatorCam.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

using namespace engine;

namespace {

// Gives null when the text, its parent or the parent's RectTransform is missing, so callers can
// skip the banner.
RectTransform* ParentRect(Text* text) {
    Transform* parent = text ? text->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

std::string SpectatorUiManager::TeamWinsText(Team winnerTeam) {
    return std::string(winnerTeam == Team::T ? "T " : "CT ") + "team wins!";
}

void SpectatorUiManager::Start() {
    // The banner waits at its hidden height until ShowTeamWinText brings it in.
    if (RectTransform* banner = ParentRect(teamWinsText.Get())) {
        Vector2 p = banner->AnchoredPosition();
        banner->SetAnchoredPosition({p.x, kBannerHiddenHeight});
    }
    const auto& me = GameResultsHolder::Get().myPlayerData;
    // Until a target is chosen the labels show the local player; without a record the name is
    // empty and the team comes from GameInfo.
    ShowCharacter(me ? me->nickname : std::string(), me ? me->team : GameInfo::Get().playerTeam);
    CreateCamera();
    StartCoroutine(this, ShowTopBarAndFirstTarget());
    Watching().spectating = true;
}

void SpectatorUiManager::CreateCamera() {
    GameObject* go = GameObject::Create(kCameraName);
    go->SetTag("MainCamera");
    go->GetTransform()->SetPositionAndRotation(SpectatorStart::Get().startPos,
                                               SpectatorStart::Get().startRotation);
    go->AddComponent<Camera>()->SetFieldOfView(kCameraFieldOfView);
    go->AddComponent<AudioListener>();
    go->AddComponent<SpectatorCam>();
}

Coroutine SpectatorUiManager::ShowTopBarAndFirstTarget() {
    co_await WaitForSeconds{kTopBarDelay};
    bool classic = GameInfo::Get().gameMode == GameMode::Classic;
    const std::string& topBar = classic ? classicTopBar : ggTopBar;
    if (!topBar.empty()) Instantiate(topBar, GetTransform());
    // Modes other than classic end here, after refreshing their standings, and choose no target.
    if (!classic) {
        MatchHud::RefreshGunGameStandings();
        co_return;
    }
    MatchHud::UpdateTeamBalance();
    co_await WaitForSeconds{kFirstTargetDelay};
    ChooseCharacter();
    // Cleared only after the first choice, so an early tap on the next button cannot use up the
    // killer before the delay has passed.
    firstTargetPending = false;
}

void SpectatorUiManager::OnNextCharacterClick() {
    if (firstTargetPending) return;
    ChooseCharacter();
}

void SpectatorUiManager::ChooseCharacter() {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return;
    std::vector<CharacterBehaviour*> characters = roster->GetCharacters();
    if (characters.empty()) return;
    // The killer is offered once: clearing startAim makes the following call pick among the
    // living.
    if (CharacterBehaviour* killer = SpectatorStart::Get().startAim.Get()) {
        Watching().aim.Reset(killer);
        SpectatorStart::Get().startAim.Reset();
        return;
    }
    std::vector<CharacterBehaviour*> candidates;
    for (CharacterBehaviour* c : characters)
        if (c->playerData && !c->playerData->dead) candidates.push_back(c);
    CharacterBehaviour* current = Watching().aim.Get();
    // The current target is left out only if someone else is alive. With A and B alive and A
    // watched, B is chosen; with A alone, A stays.
    if (candidates.size() > 1 && current && current->playerData) {
        int currentId = current->playerData->actorId;
        std::erase_if(candidates,
                      [currentId](CharacterBehaviour* c) { return c->playerData->actorId == currentId; });
    }
    // With nobody alive the aim becomes null, and the camera then holds its place.
    Watching().aim.Reset(candidates.empty() ? nullptr : Util::Random(candidates));
}

void SpectatorUiManager::FixedUpdate() {
    CharacterBehaviour* watched = Watching().aim.Get();
    if (watched && watched->playerData && watched->playerData->dead) {
        // No replacement is chosen here, and the labels keep the last name until a new target is
        // set.
        Watching().aim.Reset();
        watched = nullptr;
    }
    if (watched && watched->playerData)
        ShowCharacter(watched->playerData->nickname, watched->playerData->team);
}

void SpectatorUiManager::ShowCharacter(const std::string& nickname, Team team) {
    if (Text* side = characterTeamText.Get()) {
        std::string name(ToString(team));
        // This runs at every fixed step while someone is watched, so the text is set only when it
        // differs.
        if (side->GetText() != name) Util::SetTextWithUpdate(side, name);
        side->SetColor(Colors::GetColorByTeam(team));
    }
    if (Text* name = nicknameText.Get())
        if (name->GetText() != nickname) Util::SetTextWithUpdate(name, nickname);
}

void SpectatorUiManager::ShowTeamWinText(Team winnerTeam) {
    Text* text = teamWinsText.Get();
    if (!text) return;
    if (RectTransform* banner = ParentRect(text)) {
        // The banner is first placed kBannerDrop away from its resting height, so each call plays
        // the slide from the start.
        banner->SetAnchoredPosition({banner->AnchoredPosition().x, kBannerHeight + kBannerDrop});
        UiTweens::AnchorPosY(banner, kBannerHeight, kBannerTime);
    }
    Util::SetTextWithUpdate(text, TeamWinsText(winnerTeam));
    text->SetColor(Colors::GetColorByTeam(winnerTeam));
}

void SpectatorUiManager::OnDestroy() {
    Watching().spectating = false;
    // The camera was created without a parent and no reference to it was kept, so it is found by
    // its component and destroyed explicitly.
    for (SpectatorCam* cam : Util::GetAll<SpectatorCam>()) Destroy(cam->GetGameObject());
    Watching().aim.Reset();
}

}  // namespace kestrel
