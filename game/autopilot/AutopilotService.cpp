/*
 * Runs the pilot of the local player's body each frame: FrameStart finds or makes it through
 * Attach, lets it think and passes its intent to the desktop or touch input. Once the pilot is
 * gone, the held controls are released a single time.
 */
#include "game/autopilot/AutopilotService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/events/EventSystem.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"

namespace kestrel {

AutopilotService::AutopilotService(AutopilotMode mode, uint64_t seed) : mode(mode), seed(seed) {}

AutopilotService& AutopilotService::Install(engine::Engine& engine, AutopilotMode mode, uint64_t seed) {
    // A second call returns the service already there, and its mode and seed arguments are
    // ignored.
    if (auto* existing = engine.GetService<AutopilotService>()) return *existing;
    // Fingers go through the event system; it must exist before the first frame starts.
    if (mode == AutopilotMode::Touch && !engine.GetService<engine::EventSystem>())
        engine.AddService(std::make_unique<engine::EventSystem>());
    return *engine.AddService(std::make_unique<AutopilotService>(mode, seed));
}

void AutopilotService::Attach() {
    Character* body = PlayerHolder::Get().player.Get();
    if (!body) return;
    // A body that already has a pilot keeps it, with its learnt gain, and is not counted as a new
    // life.
    if (Autopilot* existing = body->GetComponent<Autopilot>()) {
        pilot.Reset(existing);
        return;
    }
    auto* fresh = body->GetGameObject()->AddComponent<Autopilot>();
    // Every life its own stream, all from the one seed.
    fresh->Configure(seed * 1000003u + static_cast<uint64_t>(lives), mode);
    // Raised after seeding, so the first life adds 0: seed 7 gives 7000021, and the next life
    // 7000022.
    ++lives;
    pilot.Reset(fresh);
}

void AutopilotService::FrameStart() {
    engine::InputService* devices = engine::InputService::Find();
    if (!devices) return;
    engine::Engine& engine = engine::Engine::Get();
    engine::EventSystem* fingers = mode == AutopilotMode::Touch ? engine.GetService<engine::EventSystem>() : nullptr;
    Attach();
    Autopilot* current = pilot.Get();
    if (!current) {
        // The body is gone: nothing stays held for the next life.
        if (piloting) {
            desktop.ReleaseAll(*devices);
            if (fingers) touch.ReleaseAll(*devices, *fingers);
        }
        piloting = false;
        return;
    }
    piloting = true;
    // Set before Think, which clamps the look to it.
    if (fingers) current->LimitLook(TouchPilotInput::LookRoom());
    current->Think(engine.GetTime().deltaTime);
    if (fingers)
        touch.Apply(*devices, *fingers, current->Intent());
    else
        desktop.Apply(*devices, current->Intent());
}

}  // namespace kestrel
