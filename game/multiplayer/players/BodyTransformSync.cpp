/*
 * Carries body poses between players through the match's room client: the sender publishes our own
 * body's pose at a fixed rate, and the follower feeds received poses to a buffer and shows what it
 * yields. Both find their NetworkBody in Start and do nothing without a client or a body.
 */
#include "game/multiplayer/players/BodyTransformSync.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/network/NetworkBody.h"
#include "game/multiplayer/players/MatchRoom.h"

namespace kestrel {

void OwnTransformSender::Start() {
    identity.Reset(NetworkBody::Of(*GetGameObject()));
    Send(engine::Time::time());
}

void OwnTransformSender::LateUpdate() {
    const float now = engine::Time::time();
    if (now >= nextSend) Send(now);
}

void OwnTransformSender::Send(float now) {
    // The interval is about 0.056 s. With nextSend at 1.000, a frame at 1.010 sets 1.056 and keeps
    // the rhythm, while one at 1.100 is over an interval late and restarts from itself at 1.156.
    const float interval = 1 / kRate;
    // A long frame sends once, not a burst to catch up.
    nextSend = now - nextSend > interval ? now + interval : nextSend + interval;
    rooms::RoomClient* client = MatchRoomClient();
    const NetworkBody* body = identity.Get();
    if (!client || !body || !body->isOwn) return;
    const engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->Position();
    const engine::Quaternion r = t->Rotation();
    client->SendTransform(body->netId, static_cast<std::int32_t>(std::lround(now * 1000.0)), {p.x, p.y, p.z},
                          {r.x, r.y, r.z, r.w});
}

void RemoteTransformFollower::Start() { identity.Reset(NetworkBody::Of(*GetGameObject())); }

void RemoteTransformFollower::Update() {
    rooms::RoomClient* client = MatchRoomClient();
    const NetworkBody* body = identity.Get();
    if (!client || !body) return;
    const float now = engine::Time::time();
    // The same sample can be returned on many frames, so its stamp decides whether it is new.
    // anyStamp lets a first sample stamped 0 through.
    if (const rooms::TransformSample* latest = client->LatestTransform(body->netId);
        latest && (!anyStamp || latest->timeMs != lastStamp)) {
        anyStamp = true;
        lastStamp = latest->timeMs;
        buffer.Add(latest->timeMs,
                   {engine::Vector3(latest->position.x, latest->position.y, latest->position.z),
                    engine::Quaternion(latest->rotation.w, latest->rotation.x, latest->rotation.y, latest->rotation.z)},
                   now);
    }
    // Runs without a new sample too, so the body keeps moving between arrivals.
    if (auto pose = buffer.At(now)) GetTransform()->SetPositionAndRotation(pose->position, pose->rotation);
}

}  // namespace kestrel
