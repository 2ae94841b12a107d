#pragma once
// The game at its menu in a fresh engine and data folder, for the menu benchmarks: steps frames,
// taps what is on screen as the pilot's finger does and notes when each scene comes in.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/autopilot/menu/ScreenFinger.h"
#include "game/profile/PrefsManager.h"
#include "game/world/pictures/MapPictures.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {

inline constexpr float kFrame = 1.f / 60;

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// When each scene came in, on both clocks.
class SceneClock final : public engine::EngineService {
public:
    struct Load {
        int scene;
        double cpu;
        float game;
    };
    void SceneLoaded(int buildIndex) override {
        loads.push_back({buildIndex, ThreadCpuSeconds(), engine::Engine::Get().GetTime().time});
    }
    std::vector<Load> loads;
};

// The game in a fresh engine and data folder, at the menu.
struct MenuWorld {
    test::TempDir dir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::KeyValueStore> store;
    SceneClock* clock = nullptr;

    MenuWorld() {
        engine::Engine::Scope current(*engine);
        store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        PrefsManager::SetPolicyAccepted();
        engine::Random::InitState(7);
        test::MatchWorld::Install(*engine, dir.Path());
        world::MapPictures::Register(engine->GetResources());
        engine::UiSystem::Get().SetScreenSize(2400, 1080);
        clock = engine->AddService(std::make_unique<SceneClock>());
        engine->LoadSceneNow(0);
        Frames(120);
    }
    ~MenuWorld() {
        engine.reset();
        store.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    // Steps until `name` is on screen and taps it; false when it never shows.
    bool Tap(const std::string& name) {
        engine::Engine::Scope current(*engine);
        ScreenFinger finger(engine::EventSystem::Get());
        for (int i = 0; i < 600; ++i) {
            if (engine::GameObject* go = finger.FindTappable(name)) {
                finger.Tap(*go);
                engine->Step(kFrame);
                finger.Step();
                return true;
            }
            engine->Step(kFrame);
        }
        return false;
    }
    // Steps until scene `index` has had its first frame; the load's entry.
    SceneClock::Load StepUntilLoaded(int index) {
        size_t seen = clock->loads.size();
        for (int i = 0; i < 6000; ++i) {
            engine->Step(kFrame);
            for (size_t k = seen; k < clock->loads.size(); ++k)
                if (clock->loads[k].scene == index) {
                    engine->Step(kFrame);
                    return clock->loads[k];
                }
        }
        return {-1, ThreadCpuSeconds(), engine->GetTime().time};
    }
};

}  // namespace kestrel
