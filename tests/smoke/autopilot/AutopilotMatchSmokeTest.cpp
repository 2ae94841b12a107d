/*
 * Starts the real kestrel program as a separate process and judges it by its exit status, its
 * output and the files it leaves behind. PlayMatch puts together the options of a seeded autopilot
 * match and passes them to RunKestrel, while tests about the command line or the log call
 * RunKestrel directly. Results are parsed as JSON, and ExpectPlayers checks the player list in the
 * same way for each mode. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/KestrelProcess.h"

namespace kestrel::test {
namespace {

using MatchRun = KestrelRun;

// Fills in the path of the built program. The test:: prefix selects the shared helper of the same
// name in the enclosing namespace instead of this function.
MatchRun RunKestrel(const TempDir& dir, const std::string& name, const std::vector<std::string>& options,
                    const std::filesystem::path& results = {}) {
    return test::RunKestrel(KESTREL_BINARY, dir, name, options, results);
}

// `kestrel` headless with the autopilot on one match; its results file and standard error.
MatchRun PlayMatch(const TempDir& dir, const std::string& name, std::vector<std::string> match,
                   std::filesystem::path results = {}) {
    // A path given by the caller is kept, which lets a test name a place that cannot be written.
    // Otherwise the run called "first" writes first.json.
    if (results.empty()) results = dir / (name + ".json");
    // The data folder carries the run's name too, so two runs in one temporary folder, such as
    // "first" and "second", start without each other's saved state.
    std::vector<std::string> args = {"--headless", "--autopilot", "--seed", "7", "--results",
                                     results.string(), "--data-dir", (dir / (name + "-data")).string()};
    args.insert(args.end(), match.begin(), match.end());
    return RunKestrel(dir, name, args, results);
}

// A failed ASSERT here leaves only this helper, and the calling test goes on. The ids are
// collected in a set to find duplicates: 0, 1, 1 gives two ids for three entries and fails.
void ExpectPlayers(const nlohmann::json& doc, size_t atLeast) {
    ASSERT_TRUE(doc["players"].is_array());
    EXPECT_GE(doc["players"].size(), atLeast);
    std::set<int> ids;
    for (const auto& p : doc["players"]) {
        ids.insert(p["actorId"].get<int>());
        for (const char* key : {"nickname", "team"}) EXPECT_TRUE(p[key].is_string()) << key;
        // The same counters are required in every mode, so a classic match also lists ggLevel and
        // a gun game also lists plants and defuses.
        for (const char* key : {"kills", "headshots", "deaths", "coins", "ggLevel", "shots", "plants", "defuses"})
            EXPECT_GE(p[key].get<int>(), 0) << key;
        // Bots and the player alike: a kill takes shots, and they are counted.
        if (p["kills"].get<int>() > 0) {
            EXPECT_GT(p["shots"].get<int>(), 0) << p.dump();
        }
    }
    EXPECT_EQ(ids.size(), doc["players"].size()) << "every actor once";
    EXPECT_TRUE(ids.count(0)) << "the local player is listed";
}

TEST(AutopilotMatchSmokeTest, AWholeClassicMatchWritesItsResultsTheSameForASeed) {
    TempDir dir;
    const std::vector<std::string> match = {"--map", "desert_2", "--mode", "classic", "--team", "t"};
    MatchRun first = PlayMatch(dir, "first", match);
    ASSERT_EQ(first.status, 0) << first.log;
    // The last argument turns exceptions off: bad JSON gives a discarded value, and the failure
    // can then print the raw text.
    auto doc = nlohmann::json::parse(first.results, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << first.results;
    EXPECT_EQ(doc["map"], "desert_2");
    EXPECT_EQ(doc["mode"], "classic");
    EXPECT_EQ(doc["seed"], 7);
    EXPECT_EQ(doc["rounds"], 8);
    // Each of the eight rounds must go to one of the two teams, so 5 and 3 passes while 4 and 3
    // does not.
    EXPECT_EQ(doc["ctWins"].get<int>() + doc["tWins"].get<int>(), 8);
    std::string winner = doc["winner"];
    EXPECT_TRUE(winner == "CT" || winner == "T" || winner == "NULL") << winner;
    // Eight rounds of at most 120 s and the bomb's 45 s each, with the breaks between them.
    EXPECT_GT(doc["gameSeconds"].get<double>(), 8 * 3.0);
    // 120 and 45 make 165 s, which leaves 15 s a round for the breaks. The accepted range is thus
    // 24 to 1440 s of game time.
    EXPECT_LT(doc["gameSeconds"].get<double>(), 8 * 180.0);
    ExpectPlayers(doc, 2);

    MatchRun second = PlayMatch(dir, "second", match);
    ASSERT_EQ(second.status, 0) << second.log;
    // Compares the whole file and not single fields, so anything that varies between runs, such as
    // a clock time or an unstable order of players, would break this.
    EXPECT_EQ(second.results, first.results) << "the same seed gives the same bytes";
}

TEST(AutopilotMatchSmokeTest, AWholeClassicMatchOnTheTouchControls) {
    TempDir dir;
    // The later option wins over the desktop default PlayMatch puts first.
    MatchRun run = PlayMatch(dir, "touch", {"--autopilot=touch", "--map", "desert_2", "--mode", "classic", "--team", "ct"});
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("falls back"), std::string::npos) << run.log;
    auto doc = nlohmann::json::parse(run.results, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.results;
    EXPECT_EQ(doc["rounds"], 8);
    ExpectPlayers(doc, 2);
    // The fire button was pressed: the local player shot in the match.
    for (const auto& p : doc["players"])
        if (p["actorId"] == 0) {
            EXPECT_GT(p["shots"].get<int>(), 0) << run.results;
        }
}

TEST(AutopilotMatchSmokeTest, AWholeGunGameMatchWritesItsResults) {
    TempDir dir;
    MatchRun run = PlayMatch(dir, "gungame", {"--map", "overkill", "--mode", "gungame", "--team", "ct"});
    // Looked for before the exit status, so a build without these rules skips the test instead of
    // failing it.
    if (run.log.find("no rules registered for offline gungame") != std::string::npos)
        GTEST_SKIP() << "the gun-game rules are not in this build yet";
    ASSERT_EQ(run.status, 0) << run.log;
    auto doc = nlohmann::json::parse(run.results, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.results;
    EXPECT_EQ(doc["mode"], "gungame");
    // Gun game is not played in rounds, and its winner is an actor id, where classic names a team.
    EXPECT_EQ(doc["rounds"], 0);
    ExpectPlayers(doc, 2);
    // The winner is the actor at the top of the ladder.
    int best = 0;
    for (const auto& p : doc["players"]) best = std::max(best, p["ggLevel"].get<int>());
    bool winnerOnTop = false;
    // Several actors may share the top level; it is enough that the winner is one of them. With
    // levels 5, 9 and 9, either of the last two may have won.
    for (const auto& p : doc["players"]) winnerOnTop |= p["actorId"] == doc["winner"] && p["ggLevel"] == best;
    EXPECT_TRUE(winnerOnTop) << run.results;
}

TEST(AutopilotMatchSmokeTest, AResultsFileThatCannotBeWrittenIsAClearError) {
    TempDir dir;
    std::filesystem::path nowhere = dir / "no-such-folder" / "results.json";
    // Ten frames are too few to end a match, and that alone can make a run with a results file
    // fail. The text in the log is what ties the failure to the unwritable path.
    MatchRun run = PlayMatch(dir, "nowhere", {"--map", "desert_2", "--mode", "classic", "--frames", "10"}, nowhere);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.log.find("cannot write the results file"), std::string::npos) << run.log;
}

TEST(AutopilotMatchSmokeTest, TheGamesOwnLinesGoToTheLogFileAndOnlyWarningsToTheTerminal) {
    TempDir dir;
    // Goes without a results file on purpose: stopping after 300 frames is then a normal end with
    // status 0, whereas an unfinished match with --results is an error.
    const std::vector<std::string> match = {"--headless", "--map", "desert_2", "--mode", "classic", "--autopilot",
                                            "--frames", "300"};
    for (bool verbose : {false, true}) {
        // Each pass has its own data folder, so the kestrel.log read below holds the lines of that
        // run only.
        const auto data = dir / (verbose ? "verbose" : "quiet");
        std::vector<std::string> args = match;
        args.insert(args.end(), {"--data-dir", data.string()});
        if (verbose) args.push_back("--verbose");
        MatchRun run = RunKestrel(dir, verbose ? "verbose" : "quiet", args);
        ASSERT_EQ(run.status, 0) << run.log;
        const std::string file = ReadFile(data / "kestrel.log");
        // The log file must have the line in both passes; --verbose only adds it to the terminal.
        EXPECT_NE(file.find("update team balance: 10"), std::string::npos) << file;
        EXPECT_EQ(run.log.find("update team balance"), verbose ? run.log.find("update team balance") : std::string::npos)
            << run.log;
        if (verbose) {
            EXPECT_NE(run.log.find("update team balance: 10"), std::string::npos) << run.log;
        }
    }
}

TEST(AutopilotMatchSmokeTest, ACommandLineThatCannotBeKeptFailsAndSaysWhy) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    // One command line with the exit status and a piece of the message it must give. Status 1
    // stands for the match that ran but did not end in time, and the other cases here expect 2.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--headless", "--map", "desert_2", "--mode", "classic", "--autopilot", "--frames", "30", "--results",
          (dir / "short.json").string(), "--data-dir", data},
         1,
         "the match did not end within 30 frames; no results in"},
        {{"--screenshot", (dir / "missing" / "shot.png").string(), "--frames", "1", "--data-dir", data},
         2,
         "cannot write the screenshot"},
        {{"--view-map", "nowhere", "--frames", "1", "--data-dir", data}, 2, "unknown map \"nowhere\" for --view-map"},
        {{"--data-dir", ""}, 2, "--data-dir needs a folder"},
        {{"--headless", "--server", "127.0.0.1:5055", "--frames", "1", "--data-dir", data}, 2, "--server needs --online"},
        {{"--headless", "--time-scale", "4", "--frames", "1", "--data-dir", data}, 2, "--time-scale paces headless online clients only"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each run a name of its own, case0 to case5, although all but one of
        // them share a data folder.
        MatchRun run = RunKestrel(dir, "case" + std::to_string(n++), c.args);
        EXPECT_EQ(run.status, c.status) << run.log;
        EXPECT_NE(run.log.find(c.says), std::string::npos) << run.log;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "short.json")) << "no document for a match that did not end";
    EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << "the screenshot's folder is not made";
}

}  // namespace
}  // namespace kestrel::test
