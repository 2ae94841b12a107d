/*
 * Checks a tournament from plan to picture without playing a match. The first tests cover the
 * planned order of matches and the parsing of options. The helpers Finished, Classic and GunGame
 * then build outcomes by hand, with the JSON document a match would leave, and
 * TournamentSummary::Of folds these into tallies. The summary is checked by its numbers, its
 * printed table and its own consistency test, and finally drawn as an image whose pixels are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/kestrel-tournament/SummaryPlot.h"
#include "apps/kestrel-tournament/TournamentPlan.h"
#include "apps/kestrel-tournament/TournamentSummary.h"

namespace kestrel::tournament {
namespace {

using engine::Json;

// With two maps a turn is two matches. Matches 0 and 1 use seed 10 as ct, 2 and 3 use seed 11 as
// t, and 4 starts a third turn with seed 12 as ct again. Both maps of a turn thus share seed and
// side.
TEST(TournamentPlan, MapsTakeTurnsAndEachTurnStepsTheSeedAndChangesTheSide) {
    TournamentOptions o;
    o.matches = 5;
    o.maps = {"desert_2", "overkill"};
    o.firstSeed = 10;
    std::vector<PlannedMatch> plan = PlanTournament(o);
    ASSERT_EQ(plan.size(), 5u);
    const struct {
        const char* map;
        const char* mode;
        uint32_t seed;
        const char* team;
    } expected[] = {{"desert_2", "classic", 10, "ct"}, {"overkill", "gungame", 10, "ct"},
                    {"desert_2", "classic", 11, "t"},  {"overkill", "gungame", 11, "t"},
                    {"desert_2", "classic", 12, "ct"}};
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].index, int(i));
        EXPECT_EQ(plan[i].map, expected[i].map);
        EXPECT_EQ(plan[i].mode, expected[i].mode);
        EXPECT_EQ(plan[i].seed, expected[i].seed);
        EXPECT_EQ(plan[i].team, expected[i].team);
    }
    o.maps.clear();
    EXPECT_EQ(PlanTournament(o).size(), 5u) << "every map when none is named";
}

TEST(TournamentPlan, RefusesWhatItCannotPlay) {
    // The whole message is compared, so a change of wording must be made here too. The seed's
    // upper limit, 4294967295, is the largest value of the uint32_t that holds it.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--matches", "10"}, "--out is needed"},
        {{"--out", "d", "--matches", "0"}, "--matches needs a number from 1 to 100000"},
        {{"--out", "d", "--jobs", "x"}, "--jobs needs a number from 1 to 1024"},
        {{"--out", "d", "--maps", "desert_2,nowhere"}, "unknown map \"nowhere\" in --maps"},
        {{"--out", "d", "--seed", "-1"}, "--seed needs a number from 0 to 4294967295"},
        {{"--out"}, "--out needs a folder"},
        {{"--out", "d", "--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTournamentOptions(c.args).error, c.error);
    ParsedTournament ok = ParseTournamentOptions({"--out", "d", "--maps", "fury,trix", "--jobs", "3"});
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.maps, (std::vector<std::string>{"fury", "trix"}));
    EXPECT_EQ(ok.options.jobs, 3);
}

// An outcome counts as finished through its exit code of 0 and its document. The index identifies
// the match, and the summary drops a second outcome with the same one.
MatchOutcome Finished(int index, const std::string& map, Json doc) {
    MatchOutcome o;
    o.match.index = index;
    o.match.map = map;
    o.exitCode = 0;
    o.cpuSeconds = 0.5;
    o.document = std::move(doc);
    return o;
}

// The winner is a side by name, and "NULL" stands for a draw. Every round is booked as an
// Elimination, so the round ends add up to the rounds.
Json Classic(const char* winner, int rounds, double seconds) {
    return Json{{"mode", "classic"}, {"rounds", rounds}, {"winner", winner}, {"gameSeconds", seconds},
                {"players", Json::array()}, {"killsByWeapon", {{"rifle1", 3}}},
                {"roundEnds", {{"Elimination", rounds}}}};
}

// Here the winner is an actor's number, not a side. The side has to be looked up in the players: 0
// is CT and 3 is T.
Json GunGame(int leader) {
    return Json{{"mode", "gungame"},
                {"rounds", 0},
                {"winner", leader},
                {"gameSeconds", 100.0},
                {"players", Json::array({Json{{"actorId", 0}, {"team", "CT"}}, Json{{"actorId", 3}, {"team", "T"}}})},
                {"killsByWeapon", {{"rifle1", 2}, {"pistol1", 1}}}};
}

TEST(TournamentSummary, CountsEachMatchOnceBySideAndMap) {
    // A match that failed has an error and no document. It still counts as planned, but adds
    // nothing to the tallies.
    MatchOutcome failed;
    failed.match.index = 5;
    failed.match.map = "desert_2";
    failed.error = "the game exited with 1";
    std::vector<MatchOutcome> outcomes = {
        Finished(0, "desert_2", Classic("CT", 10, 300)), Finished(1, "desert_2", Classic("T", 12, 400)),
        Finished(2, "desert_2", Classic("NULL", 14, 500)), Finished(3, "overkill", GunGame(3)),
        Finished(4, "overkill", GunGame(0)), failed, Finished(0, "desert_2", Classic("T", 1, 1)),  // a repeat
    };
    // Seven outcomes go in, two of them with index 0, so six are planned: five finished and one
    // failed. The first outcome of an index is kept.
    TournamentSummary s = TournamentSummary::Of(outcomes);
    EXPECT_EQ(s.planned, 6);
    EXPECT_EQ(s.finished, 5);
    EXPECT_EQ(s.failed, 1);
    EXPECT_EQ(s.mapOrder, (std::vector<std::string>{"desert_2", "overkill"}));
    const Tally& desert = s.maps["desert_2"];
    EXPECT_EQ(desert.matches, 3);
    EXPECT_EQ(desert.ctWins, 1);
    EXPECT_EQ(desert.tWins, 1);
    EXPECT_EQ(desert.draws, 1);
    // 10 + 12 + 14 = 36. The repeat would have made it 37 and given T a second win.
    EXPECT_EQ(desert.rounds, 36);
    EXPECT_DOUBLE_EQ(desert.MeanSeconds(), 400);
    const Tally& overkill = s.maps["overkill"];
    EXPECT_EQ(overkill.ctWins, 1) << "the leader's side wins a gun-game match";
    EXPECT_EQ(overkill.tWins, 1);
    EXPECT_EQ(s.all.matches, 5);
    // Three classic matches with 3 kills each and two gun-game matches with 2 each: 9 + 4 = 13.
    EXPECT_EQ(s.killsByWeapon["rifle1"], 13);
    EXPECT_EQ(s.killsByWeapon["pistol1"], 2);
    EXPECT_EQ(s.roundEnds["Elimination"], 36);
    std::string why;
    EXPECT_TRUE(s.Consistent(why)) << why;
    const std::string table = s.Table();
    // One match of three for each result gives 33.3% three times. The spaces belong to the
    // expected text, so the column widths are checked as well.
    EXPECT_NE(table.find("desert_2               3   33.3%   33.3%   33.3%      36     400.0"), std::string::npos)
        << table;
    EXPECT_NE(table.find("6 matches planned, 5 finished, 1 failed"), std::string::npos) << table;

    // Now the map has 2 + 1 = 3 wins for 2 matches, which the consistency test must notice and
    // blame on that map.
    s.maps["overkill"].ctWins += 1;
    EXPECT_FALSE(s.Consistent(why));
    EXPECT_EQ(why, "overkill: the wins and levels do not add up to the matches");
}

TEST(SummaryPlot, DrawsEveryMapsBarSplitByTheWinRates) {
    std::vector<MatchOutcome> outcomes = {Finished(0, "desert_2", Classic("CT", 10, 300)),
                                          Finished(1, "desert_2", Classic("T", 12, 400)),
                                          Finished(2, "fury", Classic("T", 12, 400))};
    TournamentSummary s = TournamentSummary::Of(outcomes);
    engine::PixelImage image = SummaryPlot::Draw(s);
    EXPECT_EQ(image.width, SummaryPlot::kWidth);
    // Four bytes a pixel. The counting loop below reads in steps of four and relies on this size.
    ASSERT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4);
    // Of the bars (desert_2 half and half, fury all T, all matches one third CT), more than twice
    // as much is T's colour as CT's.
    auto count = [&](uint8_t r, uint8_t g, uint8_t b) {
        size_t n = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            n += image.rgba[i] == r && image.rgba[i + 1] == g && image.rgba[i + 2] == b;
        return n;
    };
    size_t ct = count(52, 101, 164), t = count(214, 120, 40);
    ASSERT_GT(ct, 0u);
    // In bar lengths, CT has 1/2 + 0 + 1/3 = 5/6 and T has 1/2 + 1 + 2/3 = 13/6. That is a ratio
    // of 2.6, so the limits of 2 and 3 leave room for rounding.
    EXPECT_GT(t, 2 * ct);
    EXPECT_LT(t, 3 * ct);
}

}  // namespace
}  // namespace kestrel::tournament
