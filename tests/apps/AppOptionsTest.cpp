/*
 * Checks how command-line arguments become options, and which arguments are turned down with which
 * message. ParseAppOptions returns options and an error together, and an empty error means
 * success. The tests cover one full command line, a table of rejected ones, a table of accepted
 * values at or near the limits, and the splitting of a server address into host and two ports. The
 * tables compare whole messages, so rewording a message means changing its rows here.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "apps/kestrel/AppOptions.h"

using kestrel::app::ParseAppOptions;

// One command line mixes the forms an option can take: a bare flag, a value in the next argument,
// and a value after an equals sign, as in --seed=7.
TEST(AppOptionsTest, ReadsTheMatchAndPresentationOptions) {
    // --autopilot is followed by --results, so the parser must not take the next option as its
    // value; it falls back to desktop, as checked below.
    auto r = ParseAppOptions({"--headless", "--map", "desert_2", "--mode", "classic", "--team", "t", "--seed=7",
                              "--frames", "600", "--frame-time", "0.05", "--autopilot", "--results", "out.json",
                              "--size", "800x600", "--no-ads"});
    // Stops the test here on a parse error, since the option checks after it would only add noise.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.map, "desert_2");
    EXPECT_EQ(r.options.mode, "classic");
    EXPECT_EQ(r.options.team, "t");
    EXPECT_EQ(r.options.seed, 7u);
    // Kept apart from the value, so that a seed typed by the user can be told from a default.
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.frames, 600);
    // 0.05 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(r.options.frameTime, 0.05f);
    EXPECT_EQ(r.options.autopilot, "desktop");
    EXPECT_EQ(r.options.results, "out.json");
    EXPECT_EQ(r.options.width, 800);
    EXPECT_TRUE(r.options.noAds);
    // An empty command line is valid and leaves the flag off, which shows that the check above saw
    // the option at work.
    EXPECT_FALSE(ParseAppOptions({}).options.noAds);
    EXPECT_EQ(ParseAppOptions({"--autopilot=touch"}).options.autopilot, "touch");
}

// Each row pairs arguments with the exact error expected. Rows with two faults also fix which one
// is reported.
TEST(AppOptionsTest, RejectsBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The range rows sit just outside a limit where they can: port 70000 is beyond 16 bits, and 21
    // letters are one too many for a nickname. The nan row matters because NaN compares false with
    // both bounds, so a check for too small or too large would let it through. Time scale is tried
    // once without --headless and once without --online, as it needs both.
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames needs a number of frames"},
             {{"--frames", "-3"}, "--frames needs a number of frames"},
             {{"--seed", "x"}, "--seed needs a number from 0 to 4294967295"},
             {{"--mode", "deathmatch"}, "--mode takes classic or gungame"},
             {{"--team", "blue"}, "--team takes ct or t"},
             {{"--frame-time", "0"}, "--frame-time needs seconds from 0.001 to 1"},
             {{"--frame-time", "0.0001"}, "--frame-time needs seconds from 0.001 to 1"},
             {{"--frame-time", "1.5"}, "--frame-time needs seconds from 0.001 to 1"},
             {{"--frame-time", "nan"}, "--frame-time needs seconds from 0.001 to 1"},
             {{"--size", "12"}, "--size takes WIDTHxHEIGHT"},
             {{"--wat"}, "unknown option --wat"},
             // An empty value never falls back to a default silently.
             {{"--data-dir", ""}, "--data-dir needs a folder"},
             {{"--data-dir="}, "--data-dir needs a folder"},
             {{"--map", ""}, "--map needs a map id"},
             {{"--results", ""}, "--results needs a file"},
             {{"--screenshot="}, "--screenshot needs a file"},
             {{"--view-map", ""}, "--view-map needs a map id"},
             {{"--server", ""}, "--server needs HOST:PORT"},
             {{"--server", "localhost"}, "--server needs HOST:PORT"},
             {{"--server", "localhost:0"}, "--server needs HOST:PORT"},
             {{"--server", "localhost:70000"}, "--server needs HOST:PORT"},
             {{"--server", ":5055"}, "--server needs HOST:PORT"},
             {{"--server", "evil;rm -rf:5055"}, "--server needs HOST:PORT"},
             {{"--server", "[::1:5055"}, "--server needs HOST:PORT"},
             {{"--nickname", "Bob"}, "--nickname needs 4 to 20 characters, the first not a digit"},
             {{"--nickname", "1Player"}, "--nickname needs 4 to 20 characters, the first not a digit"},
             {{"--nickname", std::string(21, 'a')}, "--nickname needs 4 to 20 characters, the first not a digit"},
             // What the game cannot do yet, or options that cannot go together.
             {{"--server", "127.0.0.1:5055"}, "--server needs --online (it names the room service to play on)"},
             {{"--online", "--server", "127.0.0.1:65535"}, "--server needs a port below 65535 (its chat listens on the next one)"},
             {{"--time-scale", "0"}, "--time-scale needs a factor from 0.1 to 50"},
             {{"--time-scale", "fast"}, "--time-scale needs a factor from 0.1 to 50"},
             {{"--online", "--time-scale", "4"}, "--time-scale paces headless online clients only; it needs --headless and --online"},
             {{"--headless", "--time-scale", "4"}, "--time-scale paces headless online clients only; it needs --headless and --online"},
             {{"--map", "fury", "--view-map", "fury"}, "--map and --view-map cannot go together"},
             {{"--view-map", "fury", "--demo", "render"}, "--view-map and --demo cannot go together"},
             {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; it cannot go with --headless"},
             {{"--matches", "0", "--autopilot"}, "--matches needs a number from 1 to 100000"},
             {{"--matches", "2"}, "--matches needs --autopilot (the menu pilot plays them)"},
             {{"--matches", "2", "--autopilot", "--map", "fury"}, "--matches starts at the menu; it cannot go with --map"},
         }) {
        // EXPECT rather than ASSERT lets the remaining rows run, and the printed arguments
        // identify the one that failed.
        EXPECT_EQ(ParseAppOptions(c.args).error, c.error) << ::testing::PrintToString(c.args);
    }
}

// The counterpart of the rejections: limits are inclusive, so 0.001 and 1 both pass as frame
// times, as do 1 and 100000 as match counts. Options that depend on others appear here with what
// they need.
TEST(AppOptionsTest, TakesTheEdgesOfEveryRange) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frame-time", "0.001"},
             {"--frame-time", "1"},
             {"--nickname", "Anna"},
             {"--nickname", std::string(20, 'z')},
             {"--nickname", "Ёжик"},  // four characters in eight bytes
             {"--nickname", "Player2"},
             {"--matches", "1", "--autopilot"},
             {"--matches", "100000", "--autopilot=touch", "--results", "series.json"},
             {"--online", "--server", "127.0.0.1:5055"},
             {"--headless", "--online", "--time-scale", "0.1"},
             {"--headless", "--online", "--server", "[::1]:7350", "--time-scale", "50"},
             // Online, the menu pilot joins a room of the map it is given.
             {"--headless", "--online", "--autopilot", "--matches", "1", "--map", "fury"},
         }) {
        EXPECT_EQ(ParseAppOptions(args).error, "") << ::testing::PrintToString(args);
    }
}

// The chat port is derived, not given: 7350 for rooms means 7351 for chat. This is why the
// rejection table turns down 65535, whose successor is not a port.
TEST(AppOptionsTest, TheChatOfAServerListensOnThePortAfterItsRooms) {
    using kestrel::app::SplitServerAddress;
    // The last row shows that the brackets around an IPv6 host are stripped, leaving ::1, and that
    // its inner colons are not taken for the port separator.
    for (const auto& [server, host, room, chat] : std::vector<std::tuple<std::string, std::string, int, int>>{
             {"127.0.0.1:7350", "127.0.0.1", 7350, 7351},
             {"rooms.example.org:1", "rooms.example.org", 1, 2},
             {"[::1]:9000", "::1", 9000, 9001},
         }) {
        const auto address = SplitServerAddress(server);
        EXPECT_EQ(address.host, host) << server;
        EXPECT_EQ(address.roomPort, room) << server;
        EXPECT_EQ(address.chatPort, chat) << server;
    }
}
