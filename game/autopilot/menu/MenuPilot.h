#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/time/Random.h"
#include "game/autopilot/menu/MetaVisit.h"
#include "game/autopilot/menu/ScreenFinger.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

// The menu pilot: from the menu it plays a number of whole matches the way a person would, by
// tapping the real screens (single player, a side and a map drawn from its seed), leaves the
// match itself to the match pilot, taps through the results and comes back to the menu. It reads
// only what is on screen: the names of the buttons a person would read and whether a finger at
// their middle reaches them.
class MenuPilot final : public engine::EngineService {
public:
    // After the input service and the match pilot, before anything reads the frame's input.
    static constexpr int kPriority = -985;
    // A person's pace between two taps, in game seconds.
    static constexpr float kTapPause = 0.4f;
    // How often the pilot looks again when there was nothing to tap (a search of the screen is
    // not free in a busy match).
    static constexpr float kGlance = 0.25f;
    // Long enough on one screen with nothing to tap is worth a line in the log.
    static constexpr float kStuckWarning = 60.f;
    // A step of the first visit's look around that does not show by then is let go.
    static constexpr float kTourStepPatience = 5.f;
    // Into the first match, the pilot opens the pause overlay and its settings once.
    static constexpr float kPauseTourAt = 12.f;

    // Between two pictures of a match in a journal.
    static constexpr float kMatchShotInterval = 20.f;

    MenuPilot(int matches, uint64_t seed);
    static MenuPilot& Install(engine::Engine& engine, int matches, uint64_t seed);

    // Keeps a journal in `folder`: the screen as the pilot saw it before each tap
    // ("007-SingleButton.png") and a picture of the match now and then. Needs a renderer.
    void KeepJournal(const std::filesystem::path& folder) { journal = folder; }
    // Plays online: multiplayer, a map pressed twice (a room of `map`, or of one drawn from the
    // seed), the room and its countdown, the match and the online results. No look around and
    // no collection visit: the others in the room do not wait.
    void PlayOnline(std::optional<Map> map);

    int Priority() const override { return kPriority; }
    void FrameStart() override;
    void SceneLoaded(int buildIndex) override;

    // Results scenes reached so far.
    int MatchesPlayed() const { return played; }
    // Every match played and the main menu shown again, with what they earned on it.
    bool Done() const { return done; }
    const MetaVisit& Visit() const { return visit; }

private:
    void ChooseNextMatch();
    bool ActOnMenu(ScreenFinger& finger);
    bool ActOnResults(ScreenFinger& finger);
    bool ActOnMatch(ScreenFinger& finger);
    bool ActOnMeta(ScreenFinger& finger);
    static bool IsMetaScene(int buildIndex);
    bool TapFirst(ScreenFinger& finger, std::initializer_list<std::string_view> names);
    // The next step of a look around, as a new player takes one: the menu's settings before the
    // first match, the pause overlay and its settings page during it.
    bool Tour(ScreenFinger& finger, std::vector<std::string>& steps, float dt);
    bool BringMapIntoView(ScreenFinger& finger);
    void Picture(std::string_view what);

    int matches;
    engine::RandomGenerator random;
    MetaVisit visit;
    // The match after which the collection was last visited.
    int visitedAfter = 0;
    std::optional<ScreenFinger> finger;
    int scene = -1;
    int played = 0;
    bool done = false;
    Map map = Map::Menu;
    Team team = Team::CT;
    bool online = false;
    std::optional<Map> onlineMap;
    float wait = 0;
    float idle = 0;
    bool warned = false;
    std::vector<std::string> menuTour{"SettingsButton", "CloseButton"};
    // After the last match a player looks at what the matches added up to.
    std::vector<std::string> statisticsTour{"StatisticsButton", "CloseButton"};
    static std::vector<std::string> PauseTour() {
        return {"Pause", "PauseSettingsButton", "PauseSettingsCloseButton", "PauseResumeButton"};
    }
    std::vector<std::string> pauseTour = PauseTour();
    int pauseRetries = 0;
    float tourWait = 0;
    std::string heldKey;
    float inMatch = 0;
    std::filesystem::path journal;
    int pictures = 0;
    float sincePicture = 0;
};

}  // namespace kestrel
