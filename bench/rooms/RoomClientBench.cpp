// RoomClient::Service as the game calls it once a frame: with nothing arriving, and in a room of
// ten where the nine others' bodies send transforms (20 Hz each at 60 frames/s: about 3 a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "rooms/client/RoomClient.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ServerTransport.h"

namespace {

using namespace kestrel::rooms;

struct Body : NetworkObject {};
// Make ignores the template name and the pose, so each Instantiated message yields an empty Body.
struct Bodies : NetworkObjectFactory {
    std::unique_ptr<NetworkObject> Make(const std::string&, Vec3, Quat) override { return std::make_unique<Body>(); }
};

// A bare server that puts one client into a room of ten and then sends the others' transforms.
class Room {
public:
    // Plays the server's side of the handshake by script, on one thread with the client. A step
    // that times out is not reported here, so callers must check Ok() before measuring.
    Room() {
        std::string error;
        server = ServerTransport::Create({}, error);
        client.SetObjectFactory(&bodies);
        ConnectSettings settings;
        settings.port = server->Port();
        settings.appId = "kestrel";
        client.Connect(settings);
        // The hello arrives after the Connected event, so once this wait succeeds peer is set and
        // Send has someone to address.
        Pump([&] { return received > 0; });  // the hello
        Send(WriteAccept({1, 0}));
        Message snapshot;
        snapshot.opCode = static_cast<std::uint16_t>(OpCode::JoinedRoom);
        // The snapshot takes room sequence 20 and the nine instantiations below take 21 to 29, one
        // step each.
        snapshot.params.Set(param::kRoomSeq, std::int64_t{20});
        snapshot.params.Set(param::kRoomName, "r1");
        // The client is actor 10, which leaves actors 1 to 9 as the senders.
        snapshot.params.Set(param::kYourActor, 10);
        snapshot.params.Set(param::kMaster, 1);
        snapshot.params.Set(param::kMaxPlayers, 10);
        Array players;
        for (std::int32_t actor = 1; actor <= 10; ++actor) {
            Table p;
            p.Set(param::kActor, actor);
            p.Set(param::kNickname, "p" + std::to_string(actor));
            p.Set(param::kProperties, Table{});
            players.emplace_back(std::move(p));
        }
        snapshot.params.Set(param::kPlayers, std::move(players));
        // The accept must have been handled before JoinRoom is called. The snapshot then goes out
        // without waiting for the join request, since nothing here reads what the client sends
        // beyond counting it.
        Pump([&] { return client.Phase() == ClientPhase::OnMaster; });
        client.JoinRoom("r1");
        Send(snapshot);
        Pump([&] { return client.InRoom(); });
        for (std::int32_t actor = 1; actor <= 9; ++actor) {
            Message made;
            made.opCode = static_cast<std::uint16_t>(OpCode::Instantiated);
            made.sender = actor;
            made.params.Set(param::kRoomSeq, std::int64_t{20 + actor});
            // The owner sits in the upper 16 bits and the object's number in the lower: actor 9's
            // body is 9 * 65536 + 1 = 589825.
            made.params.Set(param::kNetId, actor << 16 | 1);
            made.params.Set(param::kTemplate, "player_mp");
            made.params.Set(param::kPosition, Vec3{});
            made.params.Set(param::kRotation, Quat{});
            Send(made);
        }
        Pump([&] { return client.FindObject(9 << 16 | 1) != nullptr; });
    }

    bool Ok() const { return client.InRoom() && client.FindObject(9 << 16 | 1); }

    // The transforms of `count` bodies, as the server relays them.
    // The last body's identity.
    std::int32_t SendTransforms(int count, std::int32_t timeMs) {
        // next carries on between calls, so batches of three come from actors 1-3, 4-6, 7-9 and
        // then 1-3 again. A count of zero returns identity 0.
        std::int32_t netId = 0;
        for (int i = 0; i < count; ++i) {
            const std::int32_t actor = 1 + (next++ % 9);
            Message sync;
            sync.opCode = static_cast<std::uint16_t>(OpCode::TransformSync);
            sync.sender = actor;
            netId = actor << 16 | 1;
            // The 1 is the lower half of netId; the actor travels as the sender. x runs from 0 to
            // 9.99 and starts over every 1000 ms, and the rotation is a turn of about 45 degrees
            // around y.
            sync.params.Set(param::kPose, *PackPose(1, timeMs, Vec3{0.01f * static_cast<float>(timeMs % 1000), 0.0f, 2.0f},
                                                    Quat{0.0f, 0.38f, 0.0f, 0.92f}));
            encoder.Encode(sync, bytes);
            server->Send(peer, Channel::Unreliable, bytes);
        }
        // One flush after the loop sends the whole batch together.
        server->Flush();
        return netId;
    }

    RoomClient client;

private:
    void Send(const Message& message) {
        encoder.Encode(message, bytes);
        server->Send(peer, Channel::Reliable, bytes);
        server->Flush();
    }
    // Alternates server and client until done() holds or five seconds pass. done() is tested
    // first, so a condition that already holds services neither side.
    template <class Done>
    void Pump(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            server->Service(1, events);
            for (const TransportEvent& event : events) {
                if (event.type == TransportEventType::Connected) peer = event.peer;
                if (event.type == TransportEventType::Received) ++received;
            }
            client.Service();
        }
    }

    std::unique_ptr<ServerTransport> server;
    Bodies bodies;
    PeerId peer;
    int received = 0;
    int next = 0;
    MessageEncoder encoder;
    std::vector<std::uint8_t> bytes;
    std::vector<TransportEvent> events;
};

// Nothing is sent and the server is not serviced inside the loop, so the time is that of a Service
// call with no message to handle.
void ServiceIdle(benchmark::State& state) {
    Room room;
    if (!room.Ok()) state.SkipWithError("no room");
    for (auto _ : state) room.client.Service();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ServiceIdle);

// Each iteration: the server sends 3 transforms (outside the timing), then the client's frames
// until the newest has landed (loopback delivers at once, so nearly always one frame).
void ServiceTenPlayerTransforms(benchmark::State& state) {
    Room room;
    if (!room.Ok()) state.SkipWithError("no room");
    // Goes up by one per batch, which gives each batch a timestamp of its own for the check below
    // to recognise.
    std::int32_t time = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int32_t last = room.SendTransforms(3, ++time);
        state.ResumeTiming();
        // Transforms are sent unreliably, so the awaited one may never come; the limit keeps a
        // loss from hanging the benchmark.
        for (int frame = 0; frame < 1000; ++frame) {
            room.client.Service();
            ++frames;
            const TransformSample* sample = room.client.LatestTransform(last);
            // Only the batch's last body is checked, and its sample may be missing or still hold
            // an earlier batch's time.
            if (sample && sample->timeMs == time) break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 3);
    // A lost batch shows up clearly: one in 1000 iterations adds 1000 frames and lifts the figure
    // from 1 to about 2.
    state.counters["frames_per_batch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(ServiceTenPlayerTransforms);

}  // namespace
