/*
 * Turns the contact manifolds left by a Bullet step into collision-enter calls. Touching pairs are
 * gathered in now; a pair missing from touching, the list of the step before, is new and gets one
 * Collision for each side, copied for every handler found there. Handlers are called after all
 * manifolds are read and the lists have changed places. A pair that parts for one step counts as
 * new when it touches again.
 */
#include "engine/physics/CollisionEvents.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/ICollisionEnterHandler.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel::engine {

namespace {

// Bullet keeps points a little apart in its manifolds; these count as touching.
constexpr float kTouchDistance = 0.01f;

// An earlier handler may destroy a later target, so the Ref is tested before handler, the same
// component seen through its interface, is used.
struct Delivery {
    Ref<Component> target;
    ICollisionEnterHandler* handler;
    Collision collision;
};

// Bullet's solver has already changed the live velocity when contacts are read, hence
// preStepVelocity. Bodies neither dynamic nor controller count as at rest.
Vector3 VelocityOf(const PhysicsBody& b) {
    if (b.GetKind() == PhysicsBody::Kind::Dynamic) return b.preStepVelocity;
    if (b.GetKind() == PhysicsBody::Kind::Controller && !b.Colliders().empty())
        return static_cast<const CharacterController*>(b.Colliders().front())->Velocity();
    return Vector3{0.f};
}

void CollectReceivers(GameObject* a, GameObject* b, const Collision& c, std::vector<Delivery>& out) {
    // The collider's object and the body's owner may be the same one; it is then visited once, so
    // its handlers are not called twice.
    for (GameObject* go : {a, a == b ? nullptr : b}) {
        if (!go || !go->IsAlive()) continue;
        for (const auto& comp : go->Components()) {
            if (!comp->IsAlive()) continue;
            if (auto* h = dynamic_cast<ICollisionEnterHandler*>(comp.get()))
                out.push_back({Ref<Component>(comp.get()), h, c});
        }
    }
}

}  // namespace

void CollisionEvents::Dispatch(btCollisionDispatcher& dispatcher) {
    now.clear();
    std::vector<Delivery> deliveries;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysicsBody* a = PhysicsBody::Of(m->getBody0());
        PhysicsBody* b = PhysicsBody::Of(m->getBody1());
        if (!a || !b) continue;
        std::array<int, MANIFOLD_CACHE_SIZE> points;
        int touches = 0;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= kTouchDistance) points[size_t(touches++)] = p;
        // Bullet also keeps manifolds for bodies that are merely close, so one without a touching
        // point is no contact.
        if (touches == 0) continue;
        // Ordering the ids gives a pair the same key whichever body Bullet lists first.
        BodyPair key = std::minmax(a->Id(), b->Id());
        auto at = std::lower_bound(now.begin(), now.end(), key);
        // A pair met again in this pass is skipped; its first touching manifold supplies the
        // contacts.
        if (at != now.end() && *at == key) continue;
        now.insert(at, key);
        if (std::binary_search(touching.begin(), touching.end(), key)) continue;

        const btManifoldPoint& first = m->getContactPoint(points[0]);
        Collider* ca = a->ColliderAt(first.m_index0);
        Collider* cb = b->ColliderAt(first.m_index1);
        if (!IsAlive(ca) || !IsAlive(cb)) continue;

        Collision forA, forB;
        forA.collider = cb;
        forA.gameObject = cb->GetGameObject();
        forA.rigidbody = b->GetRigidbody();
        // If a falls at -3 onto a resting b, forA gets +3 and forB -3.
        forA.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
        forB.collider = ca;
        forB.gameObject = ca->GetGameObject();
        forB.rigidbody = a->GetRigidbody();
        forB.relativeVelocity = -forA.relativeVelocity;
        for (int t = 0; t < touches; ++t) {
            const btManifoldPoint& cp = m->getContactPoint(points[size_t(t)]);
            Collider* pa = a->ColliderAt(cp.m_index0);
            Collider* pb = b->ColliderAt(cp.m_index1);
            // Bullet's normal points from B towards A, which suits A as receiver; B gets it
            // reversed.
            Vector3 n = bullet::FromBt(cp.m_normalWorldOnB);
            forA.contacts.push_back({bullet::FromBt(cp.getPositionWorldOnB()), n, pa, pb, cp.getDistance()});
            forB.contacts.push_back({bullet::FromBt(cp.getPositionWorldOnA()), -n, pb, pa, cp.getDistance()});
        }
        CollectReceivers(ca->GetGameObject(), a->Owner(), forA, deliveries);
        CollectReceivers(cb->GetGameObject(), b->Owner(), forB, deliveries);
    }
    touching.swap(now);
    for (auto& d : deliveries)
        if (d.target) d.handler->OnCollisionEnter(d.collision);
}

}  // namespace kestrel::engine
