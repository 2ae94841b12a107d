#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/match/GameResultsHolder.h"
#include "game/results/ResultStateManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {

// The results scene as the end of a match leaves it: GameResultsHolder filled with records, the
// scene built by the game's build list, taps through the event system on a 1334 x 750 screen.
class ResultsSceneTest : public GameTest {
protected:
    static constexpr int kScreenWidth = 1334;
    static constexpr int kScreenHeight = 750;

    void SetUp() override {
        GameTest::SetUp();
        MatchWorld::Install(*engine, navCache.Path());
        engine::UiSystem::Get().SetScreenSize(kScreenWidth, kScreenHeight);
    }

    std::shared_ptr<PlayerData> AddPlayer(const std::string& nickname, Team team, int kills,
                                          int headshots = 0, int deaths = 0, int rankNumber = 1) {
        auto record =
            std::make_shared<PlayerData>(nickname, team, static_cast<int>(Results().playersDatas.size()));
        record->kills = kills;
        record->headshots = headshots;
        record->deaths = deaths;
        record->rankNumber = rankNumber;
        Results().playersDatas.push_back(record);
        return record;
    }
    // The local player's record, on `team`.
    std::shared_ptr<PlayerData> AddMe(Team team, int kills, int headshots = 0) {
        auto me = AddPlayer("Me", team, kills, headshots);
        Results().myPlayerData = me;
        GameInfo::Get().playerTeam = team;
        return me;
    }
    static GameResultsHolder& Results() { return GameResultsHolder::Get(); }

    // Loads the results scene after a match of `mode` and runs its first frame.
    void Open(GameMode mode = GameMode::Classic, int ctWins = 0, int tWins = 0) {
        GameInfo::Get().gameMode = mode;
        GameInfo::Get().map = mode == GameMode::Classic ? Map::Dust : Map::Overkill;
        Results().blueWinsCount = ctWins;
        Results().redWinsCount = tWins;
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::Result));
        StepFrames(1);
    }

    // An active object by name, or none.
    engine::GameObject* Active(const std::string& name) const {
        for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(false))
            if (rect->Name() == name) return rect->GetGameObject();
        return nullptr;
    }
    // A finger down and up on the middle of an active object, as a player taps it.
    void Tap(const std::string& name) {
        engine::GameObject* go = Active(name);
        ASSERT_NE(go, nullptr) << name << " is not on screen";
        engine::Vector2 at = go->GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine::EventSystem::Get().PointerDown(0, at);
        engine::EventSystem::Get().PointerUp(0, at);
        StepFrames(1);
    }
    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>(true);
    }
    static bool NowIs(ResultState state) { return ResultStateManager::NowIs(state); }

    TempDir navCache;
};

}  // namespace kestrel::test
