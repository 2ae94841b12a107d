/*
 * Feeds JSON settings to the host's config reader and checks both outcomes. A good file overrides
 * the fields it names in a HostConfig that starts at its defaults, and a bad one is refused with
 * the path of the faulty setting. Good input goes through a file in a temp dir; most bad input
 * goes straight to ReadHostConfigText, with a missing file tried at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rooms/host/HostConfigFile.h"
#include "tests/support/TempDir.h"

namespace kestrel::rooms {
namespace {

TEST(HostConfigFile, AFileSetsWhatItNamesAndLeavesTheRestAtTheDefaults) {
    // 64 hex digits, the exact length the reader demands; the bad cases below show "abc" being
    // refused.
    const std::string key(64, 'a');
    // The raw string is closed and reopened around key so the same value can be compared with the
    // parsed one later.
    const std::string text = R"({
        "bindAddress": "0.0.0.0", "port": 5055, "maxConnectionsPerAddress": 4, "maxRooms": 50,
        "linkKey": ")" + key + R"(",
        "rateLimits": {"calls": {"perSecond": 50, "burst": 80}},
        "policy": {"maxObjectsPerActor": 3, "templates": ["player_mp", "bot_mp"],
                   "roomKeys": [{"key": "tmr", "writers": "master", "kind": "int32", "min": 0, "max": 60}],
                   "calls": [{"method": "StartGame", "check": "master"}]}
    })";
    test::TempDir dir;
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before it is read.
    std::ofstream(dir / "server.json") << text;
    HostConfig config;
    std::string error;
    ASSERT_TRUE(ReadHostConfigFile(dir / "server.json", config, error)) << error;
    EXPECT_EQ(config.server.bindAddress, "0.0.0.0");
    EXPECT_EQ(config.server.port, 5055);
    // The JSON name is maxConnectionsPerAddress while the field is maxPeersPerAddress, so the
    // mapping needs its own check.
    EXPECT_EQ(config.server.maxPeersPerAddress, 4u);
    EXPECT_EQ(config.service.maxRooms, 50u);
    EXPECT_EQ(config.service.linkKey.Bytes(), LinkKey::FromHex(key)->Bytes());
    EXPECT_EQ(config.service.rateLimits.calls.burst, 80.0);
    // Only the calls limit was named, so its sibling must still equal a default-built RateLimits.
    EXPECT_EQ(config.service.rateLimits.properties.burst, RateLimits{}.properties.burst);
    const WritePolicy& policy = *config.service.policy;
    // The file gives a policy without naming enabled, and the policy is in force all the same.
    EXPECT_TRUE(policy.enabled);
    EXPECT_EQ(policy.maxObjectsPerActor, 3u);
    EXPECT_EQ(policy.templates, (std::vector<std::string>{"player_mp", "bot_mp"}));
    ASSERT_EQ(policy.roomKeys.size(), 1u);
    EXPECT_EQ(policy.roomKeys[0].max, 60);
    // A list that is named replaces its default, hence the single room key above; a list that is
    // left out, as here, keeps the default one.
    EXPECT_EQ(policy.playerKeys.size(), WritePolicy::DefaultPlayerKeys().size());
    EXPECT_EQ(policy.calls.size(), 1u);
}

// A config text and a fragment its error must contain.
struct BadCase {
    const char* text;
    const char* error;
};

TEST(HostConfigFile, ABadFileSaysWhereAndChangesNothing) {
    // The cases go from the outside in: broken syntax, wrong top-level type, a misspelt name, then
    // type, range and format, then nested settings. Array elements are named by index, as in
    // policy.calls[0].args[0]. The last case has two values judged against each other: a minimum
    // of 9000 above a maximum of 5000.
    const std::vector<BadCase> cases = {
        {"{\"port\": 5055,", "not JSON"},
        {"[]", "config must be an object"},
        {"{\"prot\": 5055}", "config.prot is not a setting"},
        {"{\"port\": \"5055\"}", "config.port must be a whole number"},
        {"{\"port\": 70000}", "config.port must be within 0..65535"},
        {"{\"linkKey\": \"abc\"}", "config.linkKey must be 64 hex digits"},
        {"{\"rateLimits\": {\"calls\": {\"burst\": 0}}}", "config.rateLimits.calls.burst must be within 1..100000"},
        {"{\"policy\": {\"enabled\": 1}}", "policy.enabled must be true or false"},
        {"{\"policy\": {\"roomKeys\": [{\"key\": \"tmr\", \"writers\": \"boss\"}]}}", "policy.roomKeys[0].writers must be one of"},
        {"{\"policy\": {\"playerKeys\": [{\"key\": \"a\", \"min\": 5, \"max\": 1}]}}", "policy.playerKeys[0] has min above max"},
        {"{\"policy\": {\"calls\": [{\"method\": \"X\", \"args\": [\"double\"]}]}}", "policy.calls[0].args[0] must be"},
        {"{\"timeoutMinimumMs\": 9000, \"timeoutMaximumMs\": 5000}", "has timeoutMinimumMs above timeoutMaximumMs"},
    };
    for (const BadCase& c : cases) {
        HostConfig config;
        // A marker set beforehand: if it still reads 1234 afterwards, the refused text did not
        // reset or overwrite the caller's config.
        config.server.port = 1234;
        std::string error;
        EXPECT_FALSE(ReadHostConfigText(c.text, config, error)) << c.text;
        // Matched as a fragment, so a message may go on, for instance to list the allowed values
        // after "must be one of".
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(config.server.port, 1234) << c.text;
    }
    HostConfig config;
    std::string error;
    EXPECT_FALSE(ReadHostConfigFile("/nonexistent/server.json", config, error));
    // Compared in full: a failure of the file itself is reported under its path, not under a
    // setting.
    EXPECT_EQ(error, "/nonexistent/server.json: cannot be read");
}

}  // namespace
}  // namespace kestrel::rooms
