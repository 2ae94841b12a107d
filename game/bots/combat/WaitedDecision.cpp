/*
 * Draws a new wait on each state entry and compares the clock with it. A draw of 1.3 s at time 10
 * turns true at 11.3 and stays so until the next entry.
 */
#include "game/bots/combat/WaitedDecision.h"

#include "engine/core/Time.h"
#include "engine/time/Random.h"

namespace kestrel {

void WaitedDecision::OnEnableDecision(StateController&) {
    timeToWait = engine::Random::Range(0.f, maxTimeToWait);
    startTime = engine::Time::time();
}

bool WaitedDecision::Decide(StateController&) { return engine::Time::time() - startTime >= timeToWait; }

bool WaitedDecision::SetParameter(std::string_view key, float value) {
    if (key != "maxTimeToWait") return false;
    maxTimeToWait = value;
    return true;
}

}  // namespace kestrel
