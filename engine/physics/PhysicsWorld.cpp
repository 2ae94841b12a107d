/*
 * Owns the Bullet world and keeps it in step with Transforms, colliders and Rigidbodies. Adding or
 * removing components creates, deletes or rebuilds bodies, and RefreshBody is the one place where
 * a dynamic body gets its shape and settings. A fixed step pushes moved Transforms in, simulates
 * once, writes the poses of awake dynamic bodies back and then dispatches collision events.
 * Queries sync at most once per frame and fixed time, then run on the same world. Each body
 * remembers the last pose and Transform version exchanged, which is how a move by game code is
 * told from the simulation's own result.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/CollisionEvents.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel::engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Asked for every pair before Bullet touches it, each step: layer changes, ignored pairs and
// destroyed colliders take effect at once, also for continuous collision.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const CollisionFilter& filter)
        : btCollisionDispatcher(config), filter(filter) {}
    // Bullet's own test goes first because it is cheaper than walking the collider pairs. An
    // object without a body behind its user pointer collides with nothing.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        const PhysicsBody* ba = PhysicsBody::Of(a);
        const PhysicsBody* bb = PhysicsBody::Of(b);
        return ba && bb && filter.BodiesCollide(*ba, *bb);
    }

private:
    const CollisionFilter& filter;
};

// Keeps unwanted pairs out of the broadphase's pair cache. Installing a callback replaces Bullet's
// own group and mask test, so that test is repeated here.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const CollisionFilter& filter) : filter(filter) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        bool groups = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                      (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        if (!groups) return false;
        auto* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && filter.BodiesCollide(*a, *b);
    }

private:
    const CollisionFilter& filter;
};

// The common engines' drag (v *= 1 - drag * dt per step) as Bullet's damping (v *= (1 - d)^dt).
float DampingFromDrag(float drag, float dt) {
    // Example: drag 1 at dt 0.02 keeps 0.98 per step, so the damping is 1 - 0.98^50, about 0.636,
    // and Bullet's (1 - 0.636)^0.02 is 0.98 again. Drag 100 would keep -1, so it is capped at full
    // damping.
    if (drag <= 0 || dt <= 0) return 0;
    float keep = 1.f - drag * dt;
    if (keep <= 0) return 1;
    return 1.f - std::pow(keep, 1.f / dt);
}

// Bullet refreshes every object's bounds each step, and a refreshed static proxy leaves the
// broadphase's fixed tree and is tested against everything again. Static bodies move only by
// game code, and SyncTransforms refreshes those that moved, so the step skips them.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            // The second test is needed because Bullet also flags a body of mass 0 as static, and
            // kinematic Rigidbodies get mass 0 in RefreshBody. Their bounds must still follow
            // them.
            if (o->isStaticObject() && !o->isKinematicObject()) continue;
            if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
        }
    }
};

// Finds the nearest active Rigidbody at or above the collider. One without a body is passed over,
// so AddRigidbody binds before it searches and RemoveRigidbody unbinds before it adds the
// colliders again.
Rigidbody* OwnerRigidbody(const Collider* c) {
    for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (auto* rb = go->GetComponent<Rigidbody>(); rb && rb->Body() && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

}  // namespace

// Holds the Bullet objects in the order they depend on each other: the world comes after the parts
// it points to and is destroyed before them. `bodies` comes after the world and dies earlier
// still, so bodies must be taken out of the world first, as ~PhysicsWorld does.
struct PhysicsWorld::Impl {
    explicit Impl(const CollisionFilter& filter)
        : dispatcher(&config, filter),
          overlapFilter(filter),
          world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&overlapFilter);
        world.setGravity(btVector3(0, -9.81f, 0));
    }

    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    OverlapFilter overlapFilter;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // Ids count up from 1 and are not reused, unlike positions in `bodies`, which change on
    // deletion.
    uint64_t nextId = 1;
    CollisionEvents events;
    int syncedFrame = -1;
    float syncedFixedTime = -1;

    PhysicsBody& NewBody(PhysicsBody::Kind kind) {
        bodies.push_back(std::make_unique<PhysicsBody>(nextId++, kind));
        return *bodies.back();
    }
    // Swaps the body with the last one, so the order of `bodies` is not kept and this must not run
    // inside a loop over that list. The pointer dangles afterwards.
    void DeleteBody(PhysicsBody* b) {
        RemoveFromWorld(*b);
        auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& u) { return u.get() == b; });
        if (it == bodies.end()) return;
        std::swap(*it, bodies.back());
        bodies.pop_back();
    }
    void RemoveFromWorld(PhysicsBody& b) {
        if (!b.inWorld) return;
        if (auto* rb = b.RigidBody())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(b.Object());
        b.inWorld = false;
    }
    // Static bodies do not meet each other, and controllers meet neither static nor kinematic
    // groups. For dynamic bodies Bullet picks the group itself from the flags set at this moment,
    // so the flags must be final before the call.
    void AddToWorld(PhysicsBody& b) {
        if (b.inWorld) return;
        using P = btBroadphaseProxy;
        switch (b.GetKind()) {
            case PhysicsBody::Kind::Static:
                world.addCollisionObject(b.Object(), P::StaticFilter, P::AllFilter ^ P::StaticFilter);
                break;
            case PhysicsBody::Kind::Controller:
                world.addCollisionObject(b.Object(), P::KinematicFilter,
                                         P::AllFilter ^ (P::StaticFilter | P::KinematicFilter));
                break;
            case PhysicsBody::Kind::Dynamic:
                world.addRigidBody(b.RigidBody());
                break;
        }
        b.inWorld = true;
    }
};

// Returns the engine's existing world if there is one, so repeated calls are harmless.
PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    if (auto* w = engine.GetService<PhysicsWorld>()) return *w;
    return *engine.AddService(std::make_unique<PhysicsWorld>());
}

PhysicsWorld& PhysicsWorld::Get() {
    return Install(Engine::Get());
}

// The filter comes first because the dispatcher and the overlap callback keep references to it.
PhysicsWorld::PhysicsWorld() {
    filter = std::make_unique<CollisionFilter>();
    impl = std::make_unique<Impl>(*filter);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl->bodies) {
        impl->RemoveFromWorld(*b);
        // Components can outlive the world, so their links to the bodies are cut before the bodies
        // go.
        for (Collider* c : b->colliders) c->BindToBody(nullptr, -1);
        if (b->rigidbody) b->rigidbody->BindToBody(nullptr);
    }
    // Ends the Bullet side while the filter it refers to still exists.
    impl.reset();
}

btCollisionWorld& PhysicsWorld::CollisionWorld() {
    return impl->world;
}
btDiscreteDynamicsWorld& PhysicsWorld::DynamicsWorld() {
    return impl->world;
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl->bodies.size());
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(impl->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl->world.setGravity(ToBt(g));
    // Bullet passes a new world gravity on to awake bodies only. This loop reaches the sleeping
    // ones too and wakes them, so that a resting body reacts to the change.
    for (auto& b : impl->bodies)
        if (auto* rb = b->RigidBody(); rb && b->rigidbody && b->rigidbody->UseGravity()) {
            rb->setGravity(ToBt(g));
            rb->activate();
        }
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) return;
    filter->SetPairIgnored(a, b, ignore);
    // Drop the contact Bullet may already hold for the pair, so it never acts again.
    PhysicsBody* ba = a->Body();
    PhysicsBody* bb = b->Body();
    // A body has a broadphase handle only while it is in the world.
    if (ignore && ba && bb && ba->inWorld && bb->inWorld) {
        impl->world.getPairCache()->removeOverlappingPair(
            ba->Object()->getBroadphaseHandle(), bb->Object()->getBroadphaseHandle(), &impl->dispatcher);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    filter->SetLayerCollision(layerA, layerB, !ignore);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddCollider(Collider* c) {
    // A collider that already has a body, or has no shape yet, is left alone.
    if (c->Body() || !c->Shape()) return;
    if (!c->StandsAlone()) {
        if (Rigidbody* rb = OwnerRigidbody(c)) {
            if (!c->IsConvex()) {
                LogWarning("MeshCollider on " + c->GetGameObject()->Name() +
                           " is under a Rigidbody; triangle meshes can only be static");
                return;
            }
            PhysicsBody* body = rb->Body();
            body->colliders.push_back(c);
            // No BindToBody here: RefreshBody binds each collider along with its child index.
            RefreshBody(body);
            return;
        }
    }
    auto kind = c->StandsAlone() ? PhysicsBody::Kind::Controller : PhysicsBody::Kind::Static;
    PhysicsBody& b = impl->NewBody(kind);
    b.colliders.push_back(c);
    b.object = std::make_unique<btCollisionObject>();
    // Must be set before AddToWorld, since the overlap filter looks up bodies through this pointer
    // as soon as Bullet searches for pairs.
    b.object->setUserPointer(&b);
    b.object->setCollisionShape(c->Shape());
    Transform* t = c->GetTransform();
    b.poseSource = t;
    b.syncedVersion = t->WorldVersion();
    if (kind == PhysicsBody::Kind::Controller) {
        // The capsule stays upright: the centre is added without rotation, so position (1, 0, 0)
        // and centre (0, 1, 0) give (1, 1, 0) whichever way the Transform faces. SyncTransforms
        // repeats the same formula.
        b.syncedPosition = t->Position() + c->ShapeCenter();
        b.syncedRotation = math::Identity();
        b.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.syncedPosition = t->TransformPoint(c->ShapeCenter());
        b.syncedRotation = t->Rotation();
        b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    b.object->setWorldTransform(ToBt(b.syncedPosition, b.syncedRotation));
    c->BindToBody(&b, 0);
    impl->AddToWorld(b);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    PhysicsBody* b = c->Body();
    if (!b) return;
    c->BindToBody(nullptr, -1);
    // A collider of a Rigidbody leaves the shared body, which is rebuilt; any other collider has
    // its body to itself, and that body goes with it.
    if (b->rigidbody) {
        std::erase(b->colliders, c);
        // The old compound points to the collider's shape until this rebuild, so the shape must
        // outlive the call.
        RefreshBody(b);
    } else {
        impl->DeleteBody(b);
    }
}

// Separate from RemoveCollider, which leaves the ignored pairs in place, so they hold when the
// collider is added again.
void PhysicsWorld::ForgetCollider(Collider* c) {
    filter->Forget(c);
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    if (rb->Body()) return;
    PhysicsBody& b = impl->NewBody(PhysicsBody::Kind::Dynamic);
    b.rigidbody = rb;
    // Bound this early because OwnerRigidbody, used below, accepts only Rigidbodies that have a
    // body.
    rb->BindToBody(&b);
    Transform* t = rb->GetTransform();
    b.poseSource = t;
    b.syncedVersion = t->WorldVersion();
    b.syncedPosition = t->Position();
    b.syncedRotation = t->Rotation();
    // No motion state: poses are copied by hand in SyncTransforms and FixedStep. The shape is null
    // until RefreshBody sets it.
    btRigidBody::btRigidBodyConstructionInfo info(rb->Mass(), nullptr, nullptr);
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserPointer(&b);
    b.object->setWorldTransform(ToBt(b.syncedPosition, b.syncedRotation));
    b.RigidBody()->setInterpolationWorldTransform(b.object->getWorldTransform());
    b.RigidBody()->setSleepingThresholds(0.1f, 0.1f);
    // Colliders already in the world that now belong to this body move into its compound.
    for (Collider* c : rb->GetComponentsInChildren<Collider>()) {
        // Skips colliders without a body, controllers, meshes that are not convex, and those that
        // belong to a nearer Rigidbody further down the hierarchy.
        if (!c->Body() || c->StandsAlone() || !c->IsConvex() || OwnerRigidbody(c) != rb) continue;
        // Takes the collider out of its static body or out of a Rigidbody higher up, which is
        // rebuilt without it.
        RemoveCollider(c);
        b.colliders.push_back(c);
    }
    RefreshBody(&b);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    PhysicsBody* b = rb->Body();
    if (!b) return;
    // A copy, because DeleteBody destroys the body together with its list.
    std::vector<Collider*> orphans = b->colliders;
    for (Collider* c : orphans) c->BindToBody(nullptr, -1);
    rb->BindToBody(nullptr);
    b->colliders.clear();
    impl->DeleteBody(b);
    // Colliders that stay switch to the next body up, or become static.
    for (Collider* c : orphans)
        if (c->IsAlive() && c->IsActiveAndEnabled()) AddCollider(c);
}

// Rebuilds a dynamic body from its Rigidbody and collider list. The body leaves the world and
// returns at the end, because Bullet chooses collision groups and registers bodies by their flags
// when they are added. Bodies of other kinds and null are ignored.
void PhysicsWorld::RefreshBody(PhysicsBody* b) {
    if (!b || b->GetKind() != PhysicsBody::Kind::Dynamic) return;
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = b->RigidBody();
    impl->RemoveFromWorld(*b);

    // The compound, with each collider placed relative to the body's Transform.
    Transform* t = rb->GetTransform();
    Vector3 p = t->Position();
    Quaternion q = t->Rotation();
    // The conjugate is the inverse only for a unit quaternion.
    Quaternion inv = glm::conjugate(q);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->colliders.size()));
    bool atOrigin = true;
    for (size_t i = 0; i < b->colliders.size(); ++i) {
        Collider* c = b->colliders[i];
        Transform* ct = c->GetTransform();
        // Example: a body at (5, 0, 0) without rotation and a collider centred at (5, 1, 0) give
        // the local offset (0, 1, 0).
        Vector3 local = inv * (ct->TransformPoint(c->ShapeCenter()) - p);
        Quaternion localRotation = inv * ct->Rotation();
        // A w of 1 or -1 is no rotation, since q and -q turn the same way. The offset limit is
        // squared: 1e-10 stands for a distance of 1e-5.
        atOrigin =
            atOrigin && math::SqrMagnitude(local) < 1e-10f && std::abs(std::abs(localRotation.w) - 1) < 1e-6f;
        compound->addChildShape(ToBt(local, localRotation), c->Shape());
        // The child index equals the position in `colliders`, and ColliderAt depends on that
        // match.
        c->BindToBody(b, static_cast<int>(i));
    }
    // Bullet does not add a rigid body without a shape, so one without colliders gets an empty
    // shape and can still fall and move.
    if (!b->emptyShape) b->emptyShape = std::make_unique<btEmptyShape>();
    bool empty = b->colliders.empty();
    b->usesCompound = !(b->colliders.size() == 1 && atOrigin);
    btCollisionShape* shape = empty             ? b->emptyShape.get()
                              : b->usesCompound ? compound.get()
                                                : b->colliders[0]->Shape();
    body->setCollisionShape(shape);
    // Done after setCollisionShape, so the old compound is freed only when the body no longer
    // points to it. `shape` stays valid, as the move does not relocate the compound.
    b->compound = std::move(compound);

    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);

    if (rb->IsKinematic()) {
        // Mass 0 means immovable to Bullet: contacts and forces do not push a kinematic body.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // The floor keeps a mass of 0 from turning the body static.
        float m = std::max(rb->Mass(), 1e-4f);
        // An empty shape has no extent to compute inertia from, so a tenth of the mass stands in:
        // mass 10 gives 1 on each axis.
        if (empty)
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
        else
            shape->calculateLocalInertia(m, inertia);
        body->setMassProps(m, inertia);
        // Forced, because a plain state change would not lift the DISABLE_DEACTIVATION left from a
        // kinematic phase.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();

    float dt = Engine::Exists() ? Engine::Get().GetTime().fixedDeltaTime : 0.02f;
    // The damping is worked out for the current step length and holds until the next refresh.
    body->setDamping(DampingFromDrag(rb->Drag(), dt), DampingFromDrag(rb->AngularDrag(), dt));
    body->setFlags(rb->UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);

    float ccd = 0;
    if (rb->CollisionDetection() == CollisionDetectionMode::Continuous && !empty) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // Half the thinnest side: bounds of 1 x 0.2 x 1 give 0.1, so moving farther than that in a
        // step triggers the continuous test, with a sphere of radius 0.08. A value of 0 turns it
        // off.
        ccd = std::max(0.005f, std::min({ext.x(), ext.y(), ext.z()}) * 0.5f);
    }
    body->setCcdMotionThreshold(ccd);
    body->setCcdSweptSphereRadius(ccd * 0.8f);

    uint32_t c = rb->Constraints();
    // A factor of 0 cancels motion along that axis, 1 leaves it free.
    body->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));

    impl->AddToWorld(*b);
    // Set explicitly after mass and flags: with world gravity disabled Bullet would leave the
    // earlier value in place, so switching gravity off has to write zero.
    body->setGravity(rb->UseGravity() ? impl->world.getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::PlaceController(CharacterController* cc, const Vector3& capsuleCenter) {
    PhysicsBody* b = cc->Body();
    if (!b) return;
    b->object->setWorldTransform(ToBt(capsuleCenter, math::Identity()));
    if (b->inWorld) impl->world.updateSingleAabb(b->Object());
    // Recording the centre keeps SyncTransforms from moving the capsule again when the Transform
    // gives the same position.
    b->syncedPosition = capsuleCenter;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() {
    if (Engine::Exists()) {
        // Noted first, so SyncForQuery can tell that this frame and fixed time are already
        // covered.
        impl->syncedFrame = Engine::Get().GetTime().frameCount;
        impl->syncedFixedTime = Engine::Get().GetTime().fixedTime;
    }
    for (auto& up : impl->bodies) {
        PhysicsBody& b = *up;
        if (b.colliders.empty() && !b.rigidbody) continue;
        // Stands before the version check so that dynamic bodies which have not been moved get
        // their velocity recorded too.
        if (b.GetKind() == PhysicsBody::Kind::Dynamic)
            b.preStepVelocity = FromBt(b.RigidBody()->getLinearVelocity());
        uint32_t version = b.poseSource->WorldVersion();
        if (version == b.syncedVersion) continue;
        b.syncedVersion = version;
        Vector3 p;
        Quaternion q;
        switch (b.GetKind()) {
            case PhysicsBody::Kind::Static: {
                const Collider* c = b.colliders.front();
                p = c->GetTransform()->TransformPoint(c->ShapeCenter());
                q = c->GetTransform()->Rotation();
                break;
            }
            case PhysicsBody::Kind::Controller: {
                const Collider* c = b.colliders.front();
                p = c->GetTransform()->Position() + c->ShapeCenter();
                q = math::Identity();
                break;
            }
            case PhysicsBody::Kind::Dynamic:
                p = b.rigidbody->GetTransform()->Position();
                q = b.rigidbody->GetTransform()->Rotation();
                break;
        }
        // A new version can still carry the known pose, for instance after PlaceController;
        // nothing needs refreshing then.
        if (p == b.syncedPosition && q == b.syncedRotation) continue;
        b.syncedPosition = p;
        b.syncedRotation = q;
        btTransform tr = ToBt(p, q);
        b.object->setWorldTransform(tr);
        // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity
        // from the difference to the new one. For a teleport both poses are set, and the body
        // wakes up.
        if (auto* rb = b.RigidBody(); rb && !b.rigidbody->IsKinematic()) {
            // Moved by game code: a teleport.
            rb->setInterpolationWorldTransform(tr);
            rb->activate();
        }
        // Queries and pair search go by these bounds, and the step itself does not refresh static
        // bodies.
        if (b.inWorld) impl->world.updateSingleAabb(b.Object());
    }
}

void PhysicsWorld::SyncForQuery() {
    if (!Engine::Exists()) return;
    const TimeState& t = Engine::Get().GetTime();
    // Moves made after the first query of the same frame and fixed time are not seen until the
    // next step, unless game code calls SyncTransforms. Without an engine nothing is synced here.
    if (t.frameCount != impl->syncedFrame || t.fixedTime != impl->syncedFixedTime) SyncTransforms();
}

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    // Zero substeps makes Bullet take exactly one step of length dt, with no time carried over and
    // no interpolation.
    impl->world.stepSimulation(dt, 0, dt);
    for (auto& up : impl->bodies) {
        PhysicsBody& b = *up;
        btRigidBody* rb = b.RigidBody();
        // Kinematic bodies follow their Transform rather than lead it, and a sleeping body has not
        // moved.
        if (!rb || b.rigidbody->IsKinematic() || !rb->isActive() || !b.rigidbody->IsAlive()) continue;
        const btTransform& tr = rb->getWorldTransform();
        Transform* t = b.rigidbody->GetTransform();
        t->SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
        // Read back from the Transform, so the stored pose and version match what the next sync
        // will see and the simulated move is not taken for a teleport.
        b.syncedPosition = t->Position();
        b.syncedRotation = t->Rotation();
        b.syncedVersion = t->WorldVersion();
    }
    // Comes last, so that handlers find the Transforms at their poses after the step.
    impl->events.Dispatch(impl->dispatcher);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit) {
    SyncForQuery();
    // PhysicsQueries holds just a reference to the world, so making one per call costs next to
    // nothing.
    return PhysicsQueries(impl->world).Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask) {
    SyncForQuery();
    return PhysicsQueries(impl->world).RaycastAll(origin, direction, maxDistance, layerMask);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, RaycastHit* hit) {
    SyncForQuery();
    return PhysicsQueries(impl->world).SphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                                    int layerMask, bool firstOnly) {
    SyncForQuery();
    return PhysicsQueries(impl->world).OverlapCapsule(start, end, radius, layerMask, firstOnly);
}

}  // namespace kestrel::engine
