#include "bench/sim/FrameStageClock.h"

#include <limits>
#include <numeric>

#include "engine/core/Engine.h"

namespace kestrel::bench {

namespace {

// One probe runs first in every stage (it opens the stage), the other last (it closes it: what
// follows until the next stage opens belongs to the hooks in between).
class StageProbe final : public engine::EngineService {
public:
    StageProbe(FrameStageClock& clock, bool opening) : clock(clock), opening(opening) {}
    int Priority() const override {
        return opening ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    void FrameStart() override { Mark(S::FrameStartServices, S::UpdateHooks); }
    void FixedStep(float) override { Mark(S::FixedStepServices, S::UpdateHooks); }
    void AfterUpdate(float) override { Mark(S::AfterUpdateServices, S::AnimateServices); }
    void Animate(float) override { Mark(S::AnimateServices, S::LateUpdateHooks); }
    void Render() override { Mark(S::RenderServices, S::EndOfFrame); }

private:
    using S = FrameStageClock;
    void Mark(FrameStageClock::Stage open, FrameStageClock::Stage after) { clock.Mark(opening ? open : after); }
    FrameStageClock& clock;
    bool opening;
};

// Two engines' probes must not share a type: services are looked up by type, one per type.
class ClosingProbe final : public engine::EngineService {
public:
    explicit ClosingProbe(FrameStageClock& clock) : probe(clock, false) {}
    int Priority() const override { return probe.Priority(); }
    void FrameStart() override { probe.FrameStart(); }
    void FixedStep(float dt) override { probe.FixedStep(dt); }
    void AfterUpdate(float dt) override { probe.AfterUpdate(dt); }
    void Animate(float dt) override { probe.Animate(dt); }
    void Render() override { probe.Render(); }

private:
    StageProbe probe;
};

}  // namespace

void FrameStageClock::Install(engine::Engine& engine) {
    engine.AddService(std::make_unique<StageProbe>(*this, true));
    engine.AddService(std::make_unique<ClosingProbe>(*this));
}

void FrameStageClock::Mark(Stage nowEntering) {
    Clock::time_point now = Clock::now();
    seconds[current] += std::chrono::duration<double>(now - since).count();
    since = now;
    current = nowEntering;
}

double FrameStageClock::Total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

}  // namespace kestrel::bench
