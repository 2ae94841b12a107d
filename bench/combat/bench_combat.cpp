// The local player's body per frame: Character, Movement, CameraLook, the arms and weapon
// animators, the weapon-feel springs and the physics of one capsule, walking and looking about;
// and the same while holding the trigger of a 900-rounds-per-minute weapon in an open field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "game/combat/CombatContent.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/PlayerData.h"
#include "game/profile/SettingsData.h"

using namespace kestrel;
using namespace kestrel::engine;

namespace {

// One fixed step of simulated time, used for both the warm-up and the measured frames.
constexpr float kFrame = 1.f / 60.f;

// Owns an engine with one spawned player. The raw pointers refer to objects living in that engine
// and must not outlive it.
struct World {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputService* input = nullptr;
    Character* character = nullptr;

    explicit World(const char* weaponId) {
        CoroutineService::Install(*engine);
        TweenService::Install(*engine);
        PhysicsWorld::Install(*engine);
        AnimatorSystem::Of(*engine);
        AudioService::Install(*engine, true);
        input = engine->AddService(std::make_unique<InputService>());
        engine->AddService(std::make_unique<RenderService>(std::make_unique<NullRenderDevice>()));
        // A fixed seed, so random draws repeat from one run to the next.
        Random::InitState(3);
        SettingsData::Get().initialized = true;
        // Emptied before the content is registered, so entries from an earlier World do not remain
        // beside the new ones.
        WeaponsHolder::Get().weaponInfos.clear();
        RegisterCombatContent(*engine, KESTREL_CONTENT_DIR);
        auto* floor = GameObject::Create("floor");
        floor->SetTag("Concrete");
        // One unit thick and centred at -0.5, so its top is at y = 0, where the player spawns.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        character = SpawnLocalPlayer({0, 0, 0}, 0)->GetComponent<Character>();
        // Replaces the whole weapon list before the first Step, leaving the player with just the
        // weapon under test.
        character->playerData->weapons = {WeaponsHolder::GetWeaponById(weaponId)};
        // Ninety steps are 1.5 seconds of game time, spent before the benchmark loop starts
        // timing.
        for (int i = 0; i < 90; ++i) engine->Step(kFrame);
    }
    // This body runs before the engine member is destroyed, so the player reference and the weapon
    // table are let go while the engine still exists.
    ~World() {
        PlayerHolder::Get().player.Reset();
        WeaponsHolder::Get().weaponInfos.clear();
    }
};

void BM_LocalBodyFrame(benchmark::State& state) {
    World world("rifle2");
    int frame = 0;
    for (auto _ : state) {
        // Time comes from the frame count, not the clock, so the walk is the same on a fast or
        // slow machine.
        float t = frame++ * kFrame;
        world.input->InjectVector2("Move", {std::sin(t), std::cos(t * 0.7f)});
        world.character->axisLook = {std::sin(t * 1.3f) * 20, std::cos(t) * 5};
        world.engine->Step(kFrame);
    }
    // A rate turned upside down: 2000 frames in 0.1 s come out as 0.00005 s a frame, printed with
    // an SI prefix.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_LocalBodyFrame)->Unit(benchmark::kMicrosecond);

void BM_HoldingTheTriggerAt900Rpm(benchmark::State& state) {
    World world("smg1");
    // Rounds fly into the open sky for their whole lifetime; the magazine never runs dry.
    world.character->axisLook = {0, 600};
    // One step applies the large look input; it is then zeroed so that the view stops turning.
    world.engine->Step(kFrame);
    world.character->axisLook = {0, 0};
    // Pressed once and not released, so it stays held through the whole loop.
    world.input->InjectButton("Fire", true);
    auto* weapon = world.character->GetEquippedWeapon();
    double inFlight = 0;
    for (auto _ : state) {
        // Refilled before every step, so a reload does not interrupt the fire.
        weapon->FillAmmunition(0);
        world.engine->Step(kFrame);
        // Counted inside the timed loop, so the search is part of the measured time.
        inFlight += static_cast<double>(world.engine->FindObjectsOfType<Projectile>().size());
    }
    // The mean number of live projectiles per frame, to read next to the frame cost.
    state.counters["projectiles_in_flight"] = inFlight / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_HoldingTheTriggerAt900Rpm)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
