// Networked players on loopback, in real time at 60 frames a second: the owner-to-viewer delay of
// a body's transforms (the owner's send to the viewer's first frame that has it; the viewer then
// plays it back PoseBuffer::kDelay later by design), and the main-thread CPU time per frame of a
// viewer with nine remote players (one whole game client and eight plain room clients, every body
// walking a circle). Usage: players_online [seconds]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/Movement.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/network/NetworkBody.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/players/MpPlayersManager.h"
#include "game/multiplayer/players/OtherCharacter.h"
#include "game/multiplayer/players/PoseBuffer.h"
#include "rooms/client/RoomClient.h"
#include "tests/support/OnlineClients.h"
#include "tests/support/TempDir.h"

using namespace kestrel;
using Clock = std::chrono::steady_clock;

namespace {

// CPU time of the calling thread alone: sleeping and the work of other threads don't count.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Takes a copy, so sorting leaves the caller's samples in their order. The rank is rounded to the
// nearest index: with 10 values, p = 0.5 gives int(4.5 + 0.5) = 5 and p = 1 gives 9, the maximum.
// No samples give 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5))];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / values.size();
}

struct Puppet : rooms::NetworkObject {};
// Gives a plain client a bare object for whatever template it is asked for, as these clients have
// no game to build a body in.
struct Puppets : rooms::NetworkObjectFactory {
    std::unique_ptr<rooms::NetworkObject> Make(const std::string&, rooms::Vec3, rooms::Quat) override {
        return std::make_unique<Puppet>();
    }
};

// A room member without a game: one body that walks a circle.
struct PlainPlayer {
    rooms::RoomClient client;
    Puppets factory;
    std::int32_t netId = 0;
    rooms::Vec3 centre;
};

// A circle of 2 m radius at one radian per second, so a body moves at 2 m/s; the height stays that
// of the centre.
rooms::Vec3 OnCircle(const rooms::Vec3& centre, float t, float phase) {
    return {centre.x + 2 * std::cos(t + phase), centre.y, centre.z + 2 * std::sin(t + phase)};
}

}  // namespace

int main(int argc, char** argv) {
    const float seconds = argc > 1 ? std::stof(argv[1]) : 20;
    test::TempDir navCache;
    test::OnlineClients room;
    std::string error;
    if (!room.Start(error)) {
        std::fprintf(stderr, "no room service: %s\n", error.c_str());
        return 1;
    }
    auto& owner = room.Join("Owner", Team::CT, navCache.Path());
    auto& viewer = room.Join("Viewer", Team::T, navCache.Path());
    std::vector<std::unique_ptr<PlainPlayer>> plain;
    for (int i = 0; i < 8; ++i) {
        // Allocated singly because the client is given the address of the factory beside it; that
        // address must hold when the vector grows.
        auto p = std::make_unique<PlainPlayer>();
        p->client.SetObjectFactory(&p->factory);
        p->client.SetNickname("Plain" + std::to_string(i));
        rooms::ConnectSettings settings;
        settings.port = room.service.RoomPort();
        settings.appId = "kestrel";
        p->client.Connect(settings);
        // The waits below need the player before it moves into the vector, and the plain pointer
        // stays valid after the move.
        auto* raw = p.get();
        // A plain client has no engine to drive it, so the condition itself services it. The
        // connection has to stand before the room can be joined, and the join is waited for in the
        // same way.
        room.StepUntil([raw] {
            raw->client.Service();
            return raw->client.IsConnected();
        });
        raw->client.JoinRoom(owner.manager->Client().RoomName());
        room.StepUntil([raw] {
            raw->client.Service();
            return raw->client.InRoom();
        });
        plain.push_back(std::move(p));
    }
    // Comes after the plain clients have joined, so the match loads with the whole room present.
    room.LoadMatch();
    owner.In([&] {
        owner.Roster()->Spawn();
    });
    viewer.In([&] {
        viewer.Roster()->Spawn();
    });
    engine::GameObject* ownBody = owner.In([&] { return PlayerHolder::Get().player->GetGameObject(); });
    const engine::Vector3 start = owner.In([&] {
        // The loop below places the body itself; with Movement running, the two would compete for
        // its position.
        ownBody->GetComponent<Movement>()->SetEnabled(false);
        return ownBody->GetTransform()->Position();
    });
    const std::int32_t ownerNetId = owner.In([&] { return NetworkBody::Of(*ownBody)->netId; });
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Circle centres stand in two rows of four, 3 m apart: i = 0 is at (+0, +3) from the
        // owner's start and i = 5 at (+3, +6).
        plain[i]->centre = {start.x + 3.f * (i % 4), start.y, start.z + 3.f * (1 + i / 4)};
        auto* made = plain[i]->client.Instantiate(MpPlayersManager::kBodyTemplate, plain[i]->centre, {});
        plain[i]->netId = made ? made->Identity().netId : 0;
    }
    auto remoteBodies = [&] {
        return viewer.In([&] { return static_cast<int>(viewer.engine->FindObjectsOfType<OtherCharacter>().size()); });
    };
    // Nine is the owner plus the eight plain players. Their clients must be serviced meanwhile, or
    // their bodies would not get through to the viewer.
    room.StepUntil([&] {
        for (auto& p : plain) p->client.Service();
        return remoteBodies() == 9;
    });
    std::printf("viewer sees %d remote bodies\n", remoteBodies());

    const float dt = 1.f / 60;
    std::map<std::int32_t, Clock::time_point> sentAt;  // the owner's stamp -> wall time of its frame
    std::vector<double> delays, cpu;
    // Below any stamp of the owner's clock, so the first sample counts as new.
    std::int32_t lastSeen = -1;
    float sendClock = 0;
    auto next = Clock::now();
    const int frames = static_cast<int>(seconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
        const float t = frame * dt;
        // The pose is set before the step, so the frame that may send it already has it.
        owner.In([&] {
            ownBody->GetTransform()->SetPosition(start + engine::Vector3(2 * std::cos(t), 0, 2 * std::sin(t)));
        });
        owner.engine->Step(dt);
        // The stamp its sender put on this frame's pose.
        const std::int32_t stamp = owner.In([] { return static_cast<std::int32_t>(std::lround(engine::Time::time() * 1000.0)); });
        // Taken once the owner's frame is over. The stamp must be rounded exactly as the sender
        // does it, since the viewer's samples are matched to this map by equal keys.
        sentAt[stamp] = Clock::now();
        sendClock += dt;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            plain[i]->client.Service();
            if (sendClock >= 1 / 18.f)
                plain[i]->client.SendTransform(plain[i]->netId, static_cast<std::int32_t>(frame * 1000 / 60),
                                               OnCircle(plain[i]->centre, t, static_cast<float>(i)), {});
        }
        // Subtracting the interval instead of zeroing the clock keeps the remainder. At 60 frames
        // a second the sends then come about 4, 3 and 3 frames apart, 18 a second; zeroing would
        // make it every 4 frames, 15 a second. It happens after the loop so that all plain players
        // send in the same frame.
        if (sendClock >= 1 / 18.f) sendClock -= 1 / 18.f;
        // Only the viewer's step lies between the two readings; the owner and the plain clients
        // share this thread and would otherwise be counted.
        const double before = ThreadCpuMs();
        viewer.engine->Step(dt);
        const double spent = ThreadCpuMs() - before;
        // Leaves out the first second or so, while the viewer is still settling.
        if (frame > 60) cpu.push_back(spent);
        // A sample counts once, in the first viewer frame that has it. When two arrive within one
        // frame, only the later is measured.
        if (const rooms::TransformSample* latest = viewer.manager->Client().LatestTransform(ownerNetId);
            latest && latest->timeMs != lastSeen) {
            lastSeen = latest->timeMs;
            if (auto it = sentAt.find(latest->timeMs); it != sentAt.end() && frame > 60)
                delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - it->second).count());
        }
        // The deadline advances by a fixed amount instead of sleeping a fixed time, so a slow
        // frame is made up for and the run stays at 60 frames a second on average.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    // The trip alone: the owner's client serviced right after its frame (it sends what the frame
    // queued at its next Service, a frame later, in the game), the viewer's polled every 0.2 ms.
    std::vector<double> transport;
    for (int frame = 0; frame < 200; ++frame) {
        // Carries on from the main loop's time, so the owner's body goes on round its circle
        // without a jump.
        const float t = (frames + frame) * dt;
        owner.In([&] { ownBody->GetTransform()->SetPosition(start + engine::Vector3(2 * std::cos(t), 0, 2 * std::sin(t))); });
        owner.engine->Step(dt);
        // Read before the client is serviced, so the cost of sending is part of the trip.
        const auto sent = Clock::now();
        const std::int32_t stamp = owner.In([] { return static_cast<std::int32_t>(std::lround(engine::Time::time() * 1000.0)); });
        owner.In([&] { owner.manager->Client().Service(); });
        sentAt[stamp] = sent;
        for (auto& p : plain) p->client.Service();
        // The owner sends on every third or fourth frame; a frame without a send finds nothing.
        while (Clock::now() - sent < std::chrono::milliseconds(10)) {
            viewer.In([&] { viewer.manager->Client().Service(); });
            // Looked up without stepping the viewer's engine, so no frame time enters the delay.
            // The time is taken from the sample's own stamp, so one that arrives late is still
            // measured against the frame that made it.
            const rooms::TransformSample* latest = viewer.manager->Client().LatestTransform(ownerNetId);
            if (latest && latest->timeMs != lastSeen) {
                lastSeen = latest->timeMs;
                if (auto it = sentAt.find(latest->timeMs); it != sentAt.end())
                    transport.push_back(std::chrono::duration<double, std::milli>(Clock::now() - it->second).count());
                // One new sample is enough for this frame; without one, polling stops after 10 ms,
                // which leaves time for the viewer's step within the frame.
                break;
            }
            // Sets the resolution: a sample can lie unnoticed for about this long.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        viewer.engine->Step(dt);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    std::printf("owner-to-viewer transform delay on loopback at 60 frames/s (%zu samples): p50 %.1f ms, p99 %.1f ms, "
                "max %.1f ms; shown a further %.0f ms later by the playback buffer\n",
                delays.size(), Percentile(delays, 0.5), Percentile(delays, 0.99), Percentile(delays, 1.0),
                PoseBuffer::kDelay * 1000);
    std::printf("the trip alone, owner's client to viewer's client (%zu samples): p50 %.2f ms, p99 %.2f ms\n",
                transport.size(), Percentile(transport, 0.5), Percentile(transport, 0.99));
    std::printf("viewer CPU per frame with 9 remote players (%zu frames, headless): mean %.3f ms, p99 %.3f ms\n",
                cpu.size(), Mean(cpu), Percentile(cpu, 0.99));
    return 0;
}
