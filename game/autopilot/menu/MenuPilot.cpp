#include "game/autopilot/menu/MenuPilot.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/render/capture/ScreenCapture.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/catalogue/MapsManager.h"
#include "game/hud/pause/Pause.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/RankManager.h"
#include "game/services/ads/HouseAdPanel.h"
#include "game/services/review/AppReviewDialog.h"

namespace kestrel {

using engine::GameObject;

namespace {

std::string MapItemName(Map map) {
    return "MapItem_" + MapsManager::GetMapId(map);
}

}  // namespace

MenuPilot::MenuPilot(int matches, uint64_t seed) : matches(matches), random(seed * 7919u + 17u) {}

MenuPilot& MenuPilot::Install(engine::Engine& engine, int matches, uint64_t seed) {
    if (auto* existing = engine.GetService<MenuPilot>()) return *existing;
    engine::Engine::Scope current(engine);
    engine::EventSystem::Get();
    auto* pilot = engine.AddService(std::make_unique<MenuPilot>(matches, seed));
    // Installed on a scene already loaded: that is where it starts.
    pilot->scene = engine.ActiveSceneBuildIndex();
    return *pilot;
}

void MenuPilot::SceneLoaded(int buildIndex) {
    scene = buildIndex;
    idle = 0;
    inMatch = 0;
    warned = false;
    if (finger) finger->Cancel();
    // Between two matches the pilot looks at its collection before it plays on.
    if (!online && buildIndex == MapsManager::GetSceneIndexOfMap(Map::Menu) && played > visitedAfter && played < matches) {
        visitedAfter = played;
        visit.Begin();
    }
    if (buildIndex == MapsManager::GetSceneIndexOfMap(Map::Result)) {
        ++played;
        map = Map::Menu;  // the next visit to the menu draws the next match
    }
}

void MenuPilot::PlayOnline(std::optional<Map> chosen) {
    online = true;
    onlineMap = chosen;
}

void MenuPilot::ChooseNextMatch() {
    const auto& maps = MapsManager::GetAllMapsToPlay();
    map = maps[random.Range(0, static_cast<int>(maps.size()))];
    team = random.Range(0, 2) == 0 ? Team::CT : Team::T;
    if (online) {
        // The room gives the side.
        if (onlineMap) map = *onlineMap;
        engine::Log("menu pilot: online match " + std::to_string(played + 1) + " in a room of " + MapsManager::GetMapId(map));
        return;
    }
    engine::Log("menu pilot: match " + std::to_string(played + 1) + " on " + MapsManager::GetMapId(map) +
                " as " + std::string(ToString(team)));
}

void MenuPilot::FrameStart() {
    engine::Engine& engine = engine::Engine::Get();
    if (!finger) finger.emplace(engine::EventSystem::Get());
    const float dt = engine.GetTime().deltaTime;
    inMatch += dt;
    sincePicture += dt;
    if (finger->Busy()) {
        finger->Step();
        return;
    }
    if (!heldKey.empty()) {
        if (auto* input = engine::InputService::Find()) input->InjectButton(heldKey, false);
        heldKey.clear();
        return;
    }
    if (wait > 0) {
        wait -= dt;
        return;
    }
    const bool menu = scene == MapsManager::GetSceneIndexOfMap(Map::Menu);
    const bool results = scene == MapsManager::GetSceneIndexOfMap(Map::Result);
    const bool meta = IsMetaScene(scene);
    // An ad or the review prompt over any screen is dismissed first, as a player would.
    const bool acted = TapFirst(*finger, {HouseAdPanel::kCloseButtonName, AppReviewDialog::kLaterButtonName}) ||
                       (menu      ? ActOnMenu(*finger)
                        : results ? ActOnResults(*finger)
                        : meta    ? ActOnMeta(*finger)
                                  : ActOnMatch(*finger));
    if (acted) {
        wait = kTapPause;
        idle = 0;
        return;
    }
    wait = kGlance;
    // A match is the match pilot's; long stretches with nothing to tap are expected there.
    if (menu || results || meta) idle += kGlance;
    if (idle > kStuckWarning && !warned && !done) {
        warned = true;
        engine::LogWarning("menu pilot: nothing to tap in scene " + std::to_string(scene) + " for " +
                           std::to_string(static_cast<int>(kStuckWarning)) + " s");
    }
}

void MenuPilot::Picture(std::string_view what) {
    if (journal.empty()) return;
    char number[8];
    std::snprintf(number, sizeof number, "%03d-", pictures++);
    engine::ScreenCapture::CaptureScreenshot((journal / (number + std::string(what) + ".png")).string());
    sincePicture = 0;
}

bool MenuPilot::TapFirst(ScreenFinger& f, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (GameObject* go = f.FindTappable(name)) {
            Picture(name);
            f.Tap(*go);
            return true;
        }
    return false;
}

bool MenuPilot::Tour(ScreenFinger& f, std::vector<std::string>& steps, float dt) {
    if (steps.empty()) return false;
    // With the cursor captured the pause button is out of the mouse's reach: a person presses Esc.
    engine::InputService* input = engine::InputService::Find();
    if (steps.front() == "Pause" && input && input->CursorLocked()) {
        Picture("PauseKey");
        input->InjectButton("Pause", true);
        heldKey = "Pause";
        steps.erase(steps.begin());
        return true;
    }
    if (GameObject* go = f.FindTappable(steps.front())) {
        Picture(steps.front());
        f.Tap(*go);
        steps.erase(steps.begin());
        tourWait = 0;
        return true;
    }
    if ((tourWait += dt) > kTourStepPatience) {
        engine::LogWarning("menu pilot: " + steps.front() + " did not show; looking around stops");
        steps.clear();
    }
    return !steps.empty();
}

bool MenuPilot::ActOnMenu(ScreenFinger& f) {
    if (TapFirst(f, {"PolicyAcceptButton", "NicknameConfirmButton"})) return true;
    if (visit.Active()) return visit.ActOnMenu(f, [this](std::string_view what) { Picture(what); });
    if (!online && played == 0 && Tour(f, menuTour, kTapPause)) return true;
    if (played >= matches) {
        // Back from an online match the lobby may have opened the maps again: back to the main screen.
        if (online && !done && (f.FindTappable("MapsScroll") || f.FindTappable("MultiButton")) &&
            TapFirst(f, {"CloseButton"}))
            return true;
        if (!done && Tour(f, statisticsTour, kTapPause)) return true;
        // Back on the main screen with the matches' score, coins and rank on it.
        if (!done && f.FindTappable("MenuTapDetector")) {
            done = true;
            Picture("BackAtTheMenu");
            engine::Log("menu pilot: " + std::to_string(played) + " matches played; rank " +
                        std::to_string(RankManager::GetCurrentRankNumber()) + " " +
                        RankManager::GetCurrentRankName() + ", score " +
                        std::to_string(PrefsManager::GetPlayerScore()) + ", coins " +
                        std::to_string(PrefsManager::GetPlayerCoins()));
        }
        return false;
    }
    if (map == Map::Menu) ChooseNextMatch();
    if (GameObject* item = f.FindTappable(MapItemName(map))) {
        Picture(MapItemName(map));
        f.Tap(*item);
        return true;
    }
    if (BringMapIntoView(f)) return true;
    // Online: multiplayer, then the map twice (the first press selects it, the second joins a
    // room of it). In the room nothing is tapped: a full room or the countdown starts the match,
    // and being left alone at its end brings the maps back for another try.
    if (online) return TapFirst(f, {"MultiButton", "MenuTapDetector"});
    return TapFirst(f, {team == Team::T ? "TeamTButton" : "TeamCTButton", "SingleButton", "MenuTapDetector",
                        "CloseButton"});
}

// The chosen map may sit outside the visible part of the list: drag the list as a thumb would.
bool MenuPilot::BringMapIntoView(ScreenFinger& f) {
    GameObject* scrollObject = f.FindTappable("MapsScroll");
    if (!scrollObject) return false;
    auto* scroll = scrollObject->GetComponent<engine::ScrollRect>();
    GameObject* item = ScreenFinger::FindActive(MapItemName(map));
    if (!scroll || !item) return false;
    engine::Rect view =
        ScreenFinger::ScreenRect(scroll->Viewport() ? *scroll->Viewport()->GetGameObject() : *scrollObject);
    engine::Vector2 offset = view.Center() - ScreenFinger::ScreenRect(*item).Center();
    if (!scroll->Horizontal()) offset.x = 0;
    if (!scroll->Vertical()) offset.y = 0;
    if (glm::length(offset) < 1) return false;  // in view but covered: wait for it
    // A swipe stays on the list; a long way takes several.
    offset.x = std::clamp(offset.x, -view.width * 0.4f, view.width * 0.4f);
    offset.y = std::clamp(offset.y, -view.height * 0.4f, view.height * 0.4f);
    f.Drag(view.Center() - offset * 0.5f, offset, 8);
    return true;
}

bool MenuPilot::ActOnResults(ScreenFinger& f) {
    // A new rank's reward is sprays to paint with.
    if (f.FindTappable("NewRankRewardPanel")) visit.NoteSpraysWon();
    return TapFirst(f, {"ContinueButton", "RewardPanel", "NewRankRewardPanel", "RankPanel"});
}

bool MenuPilot::IsMetaScene(int buildIndex) {
    for (Map m : {Map::CaseOpen, Map::ShopMenu, Map::SpraysShop, Map::WeaponPaint})
        if (buildIndex == MapsManager::GetSceneIndexOfMap(m)) return true;
    return false;
}

bool MenuPilot::ActOnMeta(ScreenFinger& f) {
    auto picture = [this](std::string_view what) { Picture(what); };
    if (scene == MapsManager::GetSceneIndexOfMap(Map::CaseOpen)) return visit.ActOnCases(f, picture);
    if (scene == MapsManager::GetSceneIndexOfMap(Map::ShopMenu)) return visit.ActOnShopMenu(f, picture);
    if (scene == MapsManager::GetSceneIndexOfMap(Map::WeaponPaint)) return visit.ActOnPaintShop(f, picture);
    return visit.ActOnMarket(f, picture);
}

bool MenuPilot::ActOnMatch(ScreenFinger& f) {
    if (sincePicture >= kMatchShotInterval) Picture("match");
    // A death or a round end behind the overlay takes it away: open it again, a few times.
    if (!pauseTour.empty() && pauseTour.size() < PauseTour().size() && !Pause::Find() && pauseRetries < 3) {
        pauseTour = PauseTour();
        ++pauseRetries;
    }
    if (!online && played == 0 && inMatch >= kPauseTourAt && Tour(f, pauseTour, kTapPause)) return true;
    // The match pilot plays; an overlay left open or a screen of the shop is closed.
    return TapFirst(f, {"PauseResumeButton", "CloseButton"});
}

}  // namespace kestrel
