#include <gtest/gtest.h>

#include "apps/kestrel/AppOptions.h"

using kestrel::app::ParseAppOptions;

TEST(AppOptionsTest, ReadsTheMatchAndPresentationOptions) {
    auto r = ParseAppOptions({"--headless", "--map", "desert_2", "--mode", "classic", "--team", "t", "--seed=7",
                              "--frames", "600", "--frame-time", "0.05", "--autopilot", "--results", "out.json",
                              "--size", "800x600"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.map, "desert_2");
    EXPECT_EQ(r.options.mode, "classic");
    EXPECT_EQ(r.options.team, "t");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_FLOAT_EQ(r.options.frameTime, 0.05f);
    EXPECT_EQ(r.options.autopilot, "desktop");
    EXPECT_EQ(r.options.results, "out.json");
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(ParseAppOptions({"--autopilot=touch"}).options.autopilot, "touch");
}

TEST(AppOptionsTest, RejectsBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames needs a number of frames"},
             {{"--frames", "-3"}, "--frames needs a number of frames"},
             {{"--seed", "x"}, "--seed needs a number from 0 to 4294967295"},
             {{"--mode", "deathmatch"}, "--mode takes classic or gungame"},
             {{"--team", "blue"}, "--team takes ct or t"},
             {{"--frame-time", "0"}, "--frame-time needs seconds between 0 and 1"},
             {{"--size", "12"}, "--size takes WIDTHxHEIGHT"},
             {{"--wat"}, "unknown option --wat"},
         }) {
        EXPECT_EQ(ParseAppOptions(c.args).error, c.error);
    }
}
