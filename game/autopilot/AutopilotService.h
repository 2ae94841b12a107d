#pragma once

#include <cstdint>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "game/autopilot/AutopilotMode.h"
#include "game/autopilot/PilotInput.h"
#include "game/autopilot/TouchPilotInput.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

class Autopilot;

// Puts an Autopilot on every life of the local player's body and, at the start of each frame
// right after the input service has read the devices, lets it think and feeds its intent into the
// input, as a person's keys and mouse (or fingers on the on-screen controls) would arrive.
class AutopilotService final : public engine::EngineService {
public:
    // Just after the input service (-1000), before everything that reads the input.
    static constexpr int kPriority = -990;

    AutopilotService(AutopilotMode mode, uint64_t seed);
    static AutopilotService& Install(engine::Engine& engine, AutopilotMode mode, uint64_t seed);

    int Priority() const override { return kPriority; }
    void FrameStart() override;

    // The pilot of the current life, or none.
    Autopilot* Pilot() const { return pilot.Get(); }
    // Lives piloted so far.
    int Lives() const { return lives; }
    AutopilotMode Mode() const { return mode; }
    const TouchPilotInput& Touch() const { return touch; }

private:
    void Attach();

    AutopilotMode mode;
    uint64_t seed;
    engine::Ref<Autopilot> pilot;
    PilotInput desktop;
    TouchPilotInput touch;
    int lives = 0;
    bool piloting = false;
};

}  // namespace kestrel
