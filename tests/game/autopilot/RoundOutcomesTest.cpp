#include <map>
#include <string>

#include "engine/time/Random.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/autopilot/PilotMatchTest.h"

namespace kestrel {
namespace {

using Reason = BotsClassicRoundManager::RoundEndReason;

// Whole matches with the pilot and thinking bots on the bomb maps: rounds are won both ways and
// by a defuse, and bots really plant and defuse.
class RoundOutcomesTest : public test::MatchSceneTest {
protected:
    struct Tally {
        std::map<std::string, int> outcomes;
        int botPlants = 0, botDefuses = 0;
    };

    void PlayMatch(Map map, Team team, uint64_t seed, Tally& tally) {
        engine::Random::InitState(seed);
        AutopilotService::Install(*engine, AutopilotMode::Desktop, seed);
        StartMatch(team, map);
        std::vector<Reason> reasons;
        std::vector<std::pair<Team, int>> winners;
        int ct = 0;
        for (float seconds = 0; seconds < 1200; seconds += 1) {
            BotsClassicRoundManager* rules = Rules();
            if (!rules) break;  // the results scene is loading
            for (std::size_t i = reasons.size(); i < rules->roundEndReasons.size(); ++i) {
                reasons.push_back(rules->roundEndReasons[i]);
                Team winner = rules->ctWinsCount > ct ? Team::CT : Team::T;
                ct = rules->ctWinsCount;
                tally.outcomes[Name(reasons.back(), winner)] += 1;
            }
            for (const auto& record : Roster()->GetPlayersData())
                if (record->actorId != 0) {
                    tally.botPlants += record->plants - plantsSeen[record->actorId];
                    tally.botDefuses += record->defuses - defusesSeen[record->actorId];
                    plantsSeen[record->actorId] = record->plants;
                    defusesSeen[record->actorId] = record->defuses;
                }
            StepSeconds(1);
        }
        plantsSeen.clear();
        defusesSeen.clear();
    }

    static std::string Name(Reason reason, Team winner) {
        switch (reason) {
            case Reason::Elimination:
                return winner == Team::CT ? "T eliminated" : "CT eliminated";
            case Reason::Defuse:
                return "defused";
            case Reason::Explosion:
                return "exploded";
            case Reason::TimeOut:
                return "time out";
            default:
                return "other";
        }
    }

    std::map<int, int> plantsSeen, defusesSeen;
};

TEST_F(RoundOutcomesTest, RealMatchesEndRoundsEveryCommonWayAndBotsPlantAndDefuse) {
    Tally tally;
    const std::pair<Map, Team> matches[] = {
        {Map::Dust, Team::CT}, {Map::Inferno, Team::T}, {Map::Mirage, Team::CT},
        {Map::Skyscraper, Team::T}, {Map::TrainStation, Team::CT}};
    uint64_t seed = 1;
    for (const auto& [map, team] : matches) {
        PlayMatch(map, team, seed++, tally);
        engine->LoadSceneNow(0);
    }
    std::string seen;
    for (const auto& [name, count] : tally.outcomes) seen += name + " " + std::to_string(count) + ", ";
    SCOPED_TRACE(seen);
    // A blast or the clock decides about one round in forty; which match brings them depends on
    // every float of the build, so only the common ways are required here (the rules test covers
    // the rare ones on their own).
    for (const char* way : {"T eliminated", "CT eliminated", "defused"}) EXPECT_GT(tally.outcomes[way], 0) << way;
    EXPECT_GT(tally.botPlants, 0);
    EXPECT_GT(tally.botDefuses, 0);
    std::printf("round outcomes: %s bot plants %d, bot defuses %d\n", seen.c_str(), tally.botPlants, tally.botDefuses);
}

}  // namespace
}  // namespace kestrel
