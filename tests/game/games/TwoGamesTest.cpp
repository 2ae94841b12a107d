// Two engines in one process are two games: whole headless matches stepped side by side, frame
// by frame, end with the same documents as the same matches played one after the other.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/support/HeadlessMatch.h"

namespace kestrel {
namespace {

struct MatchCase {
    Map map;
    Team team;
    uint32_t seed;
};

const MatchCase kClassic{Map::Dust, Team::T, 7};
const MatchCase kGunGame{Map::Overkill, Team::CT, 11};

std::string PlayAlone(const MatchCase& c) {
    test::HeadlessMatch game(c.map, c.team, c.seed);
    game.PlayToTheEnd();
    return game.Document();
}

TEST(TwoGamesTest, MatchesSteppedSideBySideEndAsIfPlayedAlone) {
    const std::string classicAlone = PlayAlone(kClassic);
    const std::string gunGameAlone = PlayAlone(kGunGame);
    ASSERT_NE(classicAlone, "(unfinished)");
    ASSERT_NE(gunGameAlone, "(unfinished)");

    test::HeadlessMatch classic(kClassic.map, kClassic.team, kClassic.seed);
    test::HeadlessMatch gunGame(kGunGame.map, kGunGame.team, kGunGame.seed);
    bool running = true;
    while (running) {
        running = classic.Step();
        running = gunGame.Step() || running;
    }
    EXPECT_EQ(classic.Document(), classicAlone);
    EXPECT_EQ(gunGame.Document(), gunGameAlone);
}

TEST(TwoGamesTest, MatchesOnTwoThreadsAtOnceEndAsIfPlayedAlone) {
    const std::string classicAlone = PlayAlone(kClassic);
    const std::string gunGameAlone = PlayAlone(kGunGame);
    std::string classicDocument, gunGameDocument;
    std::thread classicThread([&] { classicDocument = PlayAlone(kClassic); });
    std::thread gunGameThread([&] { gunGameDocument = PlayAlone(kGunGame); });
    classicThread.join();
    gunGameThread.join();
    EXPECT_EQ(classicDocument, classicAlone);
    EXPECT_EQ(gunGameDocument, gunGameAlone);
}

}  // namespace
}  // namespace kestrel
