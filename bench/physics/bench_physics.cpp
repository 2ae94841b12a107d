// Physics cost of a match: one step with moving characters and loose bodies on a level built of
// boxes, and ray casts against that level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/colliders/SphereCollider.h"

using namespace kestrel::engine;

namespace {

// About 200 static boxes: a floor of 12 x 12 tiles, walls and cover blocks.
void BuildLevel() {
    // Takes the centre and the full size, so a box resting on the floor has its centre at half its
    // height.
    auto box = [](Vector3 c, Vector3 s) {
        auto* go = GameObject::Create("static");
        go->GetTransform()->SetPosition(c);
        go->AddComponent<BoxCollider>()->SetSize(s);
    };
    // Tile centres run from -33 to 33 in steps of 6, so the 6 m tiles meet edge to edge and cover
    // -36 to 36, with their tops at y = 0.
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) box({x * 6.f - 33, -0.5f, z * 6.f - 33}, {6, 1, 6});
    // i picks both side and axis: 0 and 2 are the walls at z = -36 and 36, 1 and 3 those at x =
    // -36 and 36.
    for (int i = 0; i < 4; ++i) {
        float s = i < 2 ? -1.f : 1.f;
        if (i % 2)
            box({36 * s, 3, 0}, {0.5f, 6, 72});
        else
            box({0, 3, 36 * s}, {72, 6, 0.5f});
    }
    // Fixed remainders instead of random numbers keep the layout equal between runs. The 52 blocks
    // bring the total to 144 + 4 + 52 = 200 boxes.
    for (int i = 0; i < 52; ++i)
        box({std::fmod(i * 13.7f, 60.f) - 30, 1, std::fmod(i * 29.3f, 60.f) - 30}, {2, 2, 2});
}

struct Match {
    Engine engine;
    std::vector<CharacterController*> characters;
    std::vector<Rigidbody*> bodies;

    Match() {
        PhysicsWorld::Install(engine);
        BuildLevel();
        for (int i = 0; i < 10; ++i) {
            auto* go = GameObject::Create("character");
            go->GetTransform()->SetPosition({i * 5.f - 25, 0.1f, -20});
            auto* cc = go->AddComponent<CharacterController>();
            cc->SetHeight(1.8f);
            cc->SetRadius(0.4f);
            // Half the height, which puts the bottom of the capsule at the object's position, 0.1
            // m above the floor at the start.
            cc->SetCenter({0, 0.9f, 0});
            characters.push_back(cc);
        }
        for (int i = 0; i < 20; ++i) {
            auto* go = GameObject::Create("body");
            // Starting at y = 3, the spheres fall onto the level during the first steps.
            go->GetTransform()->SetPosition({i * 2.5f - 25, 3, 10});
            go->AddComponent<SphereCollider>()->SetRadius(0.2f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(0.5f);
            bodies.push_back(rb);
        }
    }
};

void BM_PhysicsStepTenCharactersTwentyBodies(benchmark::State& state) {
    Match m;
    PhysicsWorld& world = PhysicsWorld::Install(m.engine);
    int frame = 0;
    for (auto _ : state) {
        // Counting from 1 puts the first push on step 50, one simulated second in. A force of 300
        // over a 0.02 s step on a mass of 0.5 adds 12 m/s upwards.
        ++frame;
        for (size_t i = 0; i < m.characters.size(); ++i) {
            // Each character is one radian ahead of the one before, so they head different ways.
            // Moving 0.1 m per step while turning 0.02 radians makes a circle of 5 m radius, and
            // the downward part presses them to the floor.
            float a = frame * 0.02f + i;
            m.characters[i]->Move(Vector3(std::cos(a) * 5, -3, std::sin(a) * 5) * 0.02f);
        }
        // Keep the loose bodies awake and moving.
        if (frame % 50 == 0)
            for (auto* rb : m.bodies) rb->AddForce({0, 300, 0}, ForceMode::Force);
        // The physics world is stepped directly, so the rest of an engine frame isn't in the
        // figure.
        world.FixedStep(0.02f);
    }
    state.SetLabel("us per step incl. 10 Moves");
}
BENCHMARK(BM_PhysicsStepTenCharactersTwentyBodies)->Unit(benchmark::kMicrosecond);

void BM_RaycastAgainstLevel(benchmark::State& state) {
    Match m;
    int i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        ++i;
        // A turn of 0.37 radians, about 21 degrees, per cast sweeps the directions round the
        // level. The slight downward slope brings a ray that meets no cover to the floor about 16
        // m out, well before the walls.
        float a = i * 0.37f;
        Vector3 dir(std::cos(a), -0.1f, std::sin(a));
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.6f, 0}, dir, hit, 100));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAgainstLevel);

}  // namespace
