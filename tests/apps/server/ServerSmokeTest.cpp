/*
 * Starts the server and game binaries as child processes and checks them from outside, by their
 * logs, their exit codes and what clients see. Each test reads the ports from the log before it
 * connects, then drives its clients on its own thread by servicing them in a loop. Nothing arrives
 * unless that loop runs, so every wait is a bounded pump. Many checks print the log when they
 * fail, as the child's reason is found there.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rooms/chatclient/ChatClient.h"
#include "rooms/client/RoomClient.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"
#include "tests/apps/server/ServerRun.h"
#include "tests/support/KestrelProcess.h"
#include "tests/support/TempDir.h"

namespace kestrel::rooms {
namespace {

using namespace std::chrono_literals;

TEST(KestrelServer, SigtermTellsEveryConnectionServerShutdownAndExitsZero) {
    // Declared before the server, so it is destroyed after it: the process is gone before the
    // folder that holds its log.
    test::TempDir dir;
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The log tells
    // which ports were picked.
    ServerRun server(dir, {"--port", "0", "--chat-port", "0"});
    ASSERT_GT(server.pid, 0);
    const std::uint16_t roomPort = server.WaitForPort("rooms");
    const std::uint16_t chatPort = server.WaitForPort("chat");
    ASSERT_NE(roomPort, 0) << test::ReadFile(server.log);
    ASSERT_NE(chatPort, 0) << test::ReadFile(server.log);

    std::vector<Greeter> greeters(2);
    std::string error;
    greeters[0].transport = ClientTransport::Connect("127.0.0.1", roomPort, {}, error);
    greeters[1].transport = ClientTransport::Connect("127.0.0.1", chatPort, {}, error);
    ASSERT_TRUE(greeters[0].transport && greeters[1].transport) << error;
    // Both greetings must be complete before the signal, so that the shutdown meets one accepted
    // connection on the room port and one on the chat port.
    ASSERT_TRUE(PumpUntil(greeters, [](const Greeter& g) { return g.accepted; }));

    ASSERT_EQ(kill(server.pid, SIGTERM), 0);
    // The greeters are pumped while the server closes, since a disconnect and its cause are seen
    // only through Service.
    ASSERT_TRUE(PumpUntil(greeters, [](const Greeter& g) { return g.gone; }));
    for (const Greeter& g : greeters) EXPECT_EQ(g.cause, DisconnectCause::ServerShutdown);
    EXPECT_EQ(server.WaitForExit(), 0);
    // Read after the exit, when the server can write no more lines.
    const std::string log = test::ReadFile(server.log);
    EXPECT_NE(log.find("SIGTERM: closing every connection"), std::string::npos) << log;
    EXPECT_NE(log.find("chat session 1 'Ana' connected"), std::string::npos) << log;
}

// Gathers the texts of all deliveries in one list and ignores channel and sender, so a message
// delivered twice would show as two entries.
struct ChatInbox : ChatClientListener {
    std::vector<std::string> texts;
    void OnGetMessages(const std::string&, const std::vector<std::string>&, const std::vector<std::string>& messages) override {
        texts.insert(texts.end(), messages.begin(), messages.end());
    }
};

// The room host and the chat of one process share the key: a room's snapshot token opens that
// room's chat channel.
TEST(KestrelServer, ARoomMembersTokenOpensTheRoomsChat) {
    test::TempDir dir;
    ServerRun server(dir, {"--port", "0", "--chat-port", "0"});
    ASSERT_GT(server.pid, 0);
    const std::uint16_t roomPort = server.WaitForPort("rooms");
    const std::uint16_t chatPort = server.WaitForPort("chat");
    ASSERT_TRUE(roomPort != 0 && chatPort != 0) << test::ReadFile(server.log);

    RoomClient room;
    room.SetNickname("Ana");
    ConnectSettings settings;
    settings.port = roomPort;
    settings.appId = "kestrel";
    ASSERT_TRUE(room.Connect(settings));
    // One deadline covers all steps below, room and chat together: five seconds in total, not for
    // each wait.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    auto pumpRoomUntil = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            room.Service();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more after the loop, so a condition met by the last Service counts even when
        // the deadline has passed.
        return done();
    };
    ASSERT_TRUE(pumpRoomUntil([&] { return room.IsConnected(); }));
    ASSERT_TRUE(room.CreateRoom({}));
    ASSERT_TRUE(pumpRoomUntil([&] { return room.InRoom(); }));
    ASSERT_FALSE(room.LinkToken().empty());

    ChatInbox inbox;
    ChatClient chat(inbox, "127.0.0.1", chatPort);
    ASSERT_TRUE(chat.Connect("kestrel", "1", "Ana"));
    // The channel is named after the room, and the token the room client holds goes with it as
    // proof of membership.
    ASSERT_TRUE(chat.Subscribe({{room.RoomName(), room.LinkToken()}}));
    const std::string text = R"({"actorId":)" + std::to_string(room.LocalActor()) + R"(,"message":"gg","dateBinary":5249375405842558976})";
    bool published = false;
    while (inbox.texts.empty() && std::chrono::steady_clock::now() < deadline) {
        chat.Service();
        room.Service();
        // Publishing waits until the client knows the channel. A refused Publish leaves the flag
        // false and is tried again on the next turn, while a successful one is not repeated, which
        // the count of exactly one text below relies on.
        if (!published && chat.Channel(room.RoomName())) published = chat.Publish(room.RoomName(), text);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(inbox.texts.size(), 1u) << test::ReadFile(server.log);
    // The text must come back byte for byte, the large dateBinary number included, which would
    // lose digits if it passed through a double.
    EXPECT_EQ(inbox.texts[0], text);
}

TEST(KestrelServer, AFaultInTheRoomHostsPartOfTheFileStopsTheStartWithItsPlace) {
    test::TempDir dir;
    const auto config = dir / "server.json";
    std::ofstream(config) << R"({"rooms": {"maxRooms": "many"}})";
    // The file is valid JSON with a string where a number belongs, so the fault lies in the room
    // policy and not in the parsing.
    ServerRun server(dir, {"--port", "0", "--chat-port", "0", "--config", config.string()});
    ASSERT_GT(server.pid, 0);
    // The process itself must exit with 1. WaitForExit gives -1 for one that hangs or dies of a
    // signal, so neither can pass here.
    EXPECT_EQ(server.WaitForExit(), 1);
    EXPECT_NE(test::ReadFile(server.log).find("rooms: config.maxRooms"), std::string::npos) << test::ReadFile(server.log);
}

// `kestrel --online` with no --server: the game process serves rooms on loopback and says where.
TEST(KestrelOnline, TheGameStartsTheRoomServiceAndAnotherClientIsGreetedThere) {
    test::TempDir dir;
    // The frame count is so high that the game does not run out of frames while the test is
    // connecting. The destructor of ServerRun ends it.
    ServerRun game(dir, {"--headless", "--online", "--frames", "100000000", "--data-dir", (dir / "data").string()}, KESTREL_GAME_BINARY);
    ASSERT_GT(game.pid, 0);
    // The game words its line differently from the server's "listening on", so the whole mark is
    // given.
    const std::uint16_t roomPort = game.WaitForPortAfter("room service on ");
    ASSERT_NE(roomPort, 0) << test::ReadFile(game.log);
    std::vector<Greeter> greeters(1);
    std::string error;
    greeters[0].transport = ClientTransport::Connect("127.0.0.1", roomPort, {}, error);
    ASSERT_TRUE(greeters[0].transport) << error;
    EXPECT_TRUE(PumpUntil(greeters, [](const Greeter& g) { return g.accepted; }));
    EXPECT_NE(test::ReadFile(game.log).find("others on this machine join with --server 127.0.0.1:" + std::to_string(roomPort)),
              std::string::npos);
}

}  // namespace
}  // namespace kestrel::rooms
