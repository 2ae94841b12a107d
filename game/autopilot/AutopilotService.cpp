#include "game/autopilot/AutopilotService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"

namespace kestrel {

AutopilotService::AutopilotService(AutopilotMode mode, uint64_t seed) : mode(mode), seed(seed) {
    // The on-screen controls cannot take injected fingers yet; the pilot uses the desktop actions.
    if (mode == AutopilotMode::Touch) engine::Log("autopilot: touch mode falls back to desktop controls");
}

AutopilotService& AutopilotService::Install(engine::Engine& engine, AutopilotMode mode, uint64_t seed) {
    if (auto* existing = engine.GetService<AutopilotService>()) return *existing;
    return *engine.AddService(std::make_unique<AutopilotService>(mode, seed));
}

void AutopilotService::Attach() {
    Character* body = PlayerHolder::player.Get();
    if (!body) return;
    if (Autopilot* existing = body->GetComponent<Autopilot>()) {
        pilot.Reset(existing);
        return;
    }
    auto* fresh = body->GetGameObject()->AddComponent<Autopilot>();
    // Every life its own stream, all from the one seed.
    fresh->Configure(seed * 1000003u + static_cast<uint64_t>(lives));
    ++lives;
    pilot.Reset(fresh);
}

void AutopilotService::FrameStart() {
    engine::InputService* devices = engine::InputService::Find();
    if (!devices) return;
    Attach();
    Autopilot* current = pilot.Get();
    if (!current) {
        // The body is gone: nothing stays held for the next life.
        if (piloting) input.ReleaseAll(*devices);
        piloting = false;
        return;
    }
    piloting = true;
    current->Think(engine::Engine::Get().GetTime().deltaTime);
    input.Apply(*devices, current->Intent());
}

}  // namespace kestrel
