/*
 * Test fixture that installs a physics world into the engine and builds boxes, floors, balls and
 * characters for the physics tests. A helper creates a game object, places it, then adds and sizes
 * its components, and hands back the component that the tests drive or compare against. The
 * pointers are raw, and the fixture keeps no list of what it made.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// An engine with a physics world and helpers that build simple levels.
class PhysicsScene : public EngineTest {
protected:
    void SetUp() override {
        // The base has to run first, since the engine pointer is dereferenced on the next line.
        EngineTest::SetUp();
        world = &engine::PhysicsWorld::Install(*engine);
    }

    engine::BoxCollider* Box(const engine::Vector3& center, const engine::Vector3& size,
                             const engine::Vector3& euler = engine::Vector3(0.f), int layer = 0) {
        auto* go = engine::GameObject::Create("box");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(center);
        go->GetTransform()->SetEulerAngles(euler);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // The slab is 1 thick and centred at y -0.5, so its top face lies at y 0 and a body at rest
    // has its centre at its own half height.
    engine::BoxCollider* Floor() { return Box({0, -0.5f, 0}, {60, 1, 60}); }

    engine::Rigidbody* Ball(const engine::Vector3& at, float radius = 0.25f, float mass = 1) {
        auto* go = engine::GameObject::Create("ball");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    engine::CharacterController* Character(const engine::Vector3& feet, float height = 1.8f,
                                           float radius = 0.4f) {
        auto* go = engine::GameObject::Create("character");
        go->GetTransform()->SetPosition(feet);
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->SetHeight(height);
        cc->SetRadius(radius);
        // The transform marks the feet, so the capsule's centre is raised by half the height: 1.8
        // gives a centre at y 0.9.
        cc->SetCenter({0, height / 2, 0});
        return cc;
    }

    engine::PhysicsWorld* world = nullptr;
};

}  // namespace kestrel::test
