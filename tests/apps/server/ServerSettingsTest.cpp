/*
 * Checks how server settings come out of a JSON config and a command line. The first tests hand
 * text straight to ApplyServerConfig, which fills a ServerSettings and reports a fault by its
 * return value and an error string. The others go through ParseServerOptions, which reads the file
 * named by --config itself and returns settings, error and help flag together. Each case starts
 * from fresh settings, so a refused input cannot affect the next one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "apps/kestrel-server/ServerOptions.h"
#include "apps/kestrel-server/ServerSettings.h"
#include "tests/support/TempDir.h"

namespace kestrel::server {
namespace {

// Two hex digits make a byte, so this is a key of 32 bytes.
const std::string kKeyHex(64, 'a');

TEST(ServerSettings, AConfigSetsPortsLimitsKeyAndKeepsTheRoomPolicy) {
    ServerSettings settings;
    std::string error;
    const std::string text = R"({"bind":"0.0.0.0","port":9000,"chatPort":9001,"linkKey":")" + kKeyHex +
                             R"(","chat":{"publishPerSecond":1,"publishBurst":3,"emptyChannelLingerSeconds":5},"rooms":{"maxRooms":7}})";
    ASSERT_TRUE(ApplyServerConfig(text, "server.json", settings, error)) << error;
    EXPECT_EQ(settings.bindAddress, "0.0.0.0");
    EXPECT_EQ(settings.port, 9000);
    EXPECT_EQ(settings.chatPort, 9001);
    // An ASSERT, because the next line dereferences the key.
    ASSERT_TRUE(settings.linkKey);
    EXPECT_EQ(settings.linkKey->Bytes(), rooms::LinkKey::FromHex(kKeyHex)->Bytes());
    EXPECT_EQ(settings.chat.publish.perSecond, 1.0);
    EXPECT_EQ(settings.chat.publish.burst, 3.0);
    // The file gives seconds and the settings hold milliseconds, so 5 becomes 5000.
    EXPECT_EQ(settings.chat.emptyChannelLingerMs, 5000);
    // The "rooms" object stays JSON in roomPolicy and is looked up by key, unlike the chat limits,
    // which get fields of their own.
    EXPECT_EQ(settings.roomPolicy["maxRooms"], 7);
}

TEST(ServerSettings, AFaultyConfigNamesTheKeyAtFault) {
    // Each text is paired with a piece its error must contain. A nested key is named by its dotted
    // path, as in chat.publishBurst. Where two values clash one is named: a hostTtlMs of 1000
    // below a heartbeatMs of 2000 blames hostTtlMs.
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {R"({"prot":9000})", "prot"},
        {R"({"port":70000})", "port"},
        {R"({"port":"9000"})", "port"},
        {R"({"linkKey":"abc"})", "linkKey"},
        {R"({"chat":{"publishBurst":0}})", "chat.publishBurst"},
        {R"({"chat":{"maxTextBytes":4096}})", "chat.maxTextBytes"},
        {R"({"chat":{"history":10}})", "chat.history"},
        {R"({"rooms":[]})", "rooms"},
        {R"({"role":"lobby"})", "role"},
        {R"({"redis":"host:0"})", "redis"},
        {R"({"hostId":"a b"})", "hostId"},
        {R"({"heartbeatMs":2000,"hostTtlMs":1000})", "hostTtlMs"},
        {R"([1,2])", "not a JSON object"},
        {R"({"port":)", "not a JSON object"},
    };
    for (const auto& c : cases) {
        ServerSettings settings;
        std::string error;
        EXPECT_FALSE(ApplyServerConfig(c.text, "server.json", settings, error)) << c.text;
        EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " gave " << error;
    }
}

// --port stands before --config and still wins, so precedence does not follow the order of the
// arguments. The chat port, given only in the file, stays 9001.
TEST(ServerOptions, TheCommandLineWinsOverTheFileAndAReadableKeyIsWarnedOf) {
    test::TempDir dir;
    const auto file = dir / "server.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is parsed.
    std::ofstream(file) << R"({"port":9000,"chatPort":9001,"logLevel":"warn","linkKey":")" << kKeyHex << R"("})";
    // Mode 0644 lets other users read the link key, which earns the one warning. With 0600 below
    // only the owner can, and the warning goes.
    chmod(file.c_str(), 0644);
    const ServerOptionsResult result = ParseServerOptions({"--port", "0", "--config", file.string(), "--log-level", "debug"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.settings.port, 0);
    EXPECT_EQ(result.settings.chatPort, 9001);
    EXPECT_EQ(result.settings.logLevel, "debug");
    ASSERT_EQ(result.settings.warnings.size(), 1u);

    chmod(file.c_str(), 0600);
    EXPECT_TRUE(ParseServerOptions({"--config", file.string()}).settings.warnings.empty());
}

TEST(ServerOptions, BadOptionsAreRefusedWithAReason) {
    // Each inner list is a whole command line. 65536 is one above the highest port, and 9000 given
    // twice clashes because the default role serves both rooms and chat.
    const std::vector<std::vector<std::string>> cases = {
        {"--port"}, {"--port", "65536"}, {"--chat-port", "x"}, {"--log-level", "loud"}, {"--port", "9000", "--chat-port", "9000"},
        {"--config", "/no/such/file.json"}, {"--frobnicate"}, {"--role", "lobby"}, {"--role"}, {"--redis", ":1"},
        {"--host-id", "a/b"},
    };
    for (const auto& args : cases) EXPECT_NE(ParseServerOptions(args).error, "") << args[0];
    EXPECT_TRUE(ParseServerOptions({"--help"}).showHelp);
}

TEST(ServerOptions, TheRoleAndItsDirectoryComeFromTheCommandLineAndAllNeedsNone) {
    EXPECT_EQ(ParseServerOptions({}).settings.role, ProcessRole::All);
    const ServerOptionsResult host = ParseServerOptions({"--role", "room", "--redis", "10.0.0.5:6380", "--host-id", "room-1"});
    ASSERT_EQ(host.error, "");
    EXPECT_EQ(host.settings.role, ProcessRole::Room);
    EXPECT_EQ(host.settings.redis.Text(), "10.0.0.5:6380");
    EXPECT_EQ(host.settings.hostId, "room-1");
    // One role alone needs one port, so the same number twice is no clash.
    EXPECT_EQ(ParseServerOptions({"--role", "chat", "--port", "9000", "--chat-port", "9000"}).error, "");
}

}  // namespace
}  // namespace kestrel::server
