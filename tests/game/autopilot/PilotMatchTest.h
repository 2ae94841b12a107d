#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotService.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/Character.h"
#include "game/match/BotsPlayersManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A classic match on desert_2 with the pilot at the controls and the bots standing where they spawned.
class PilotMatchTest : public MatchSceneTest {
protected:
    void Start(Team team, AutopilotMode mode = AutopilotMode::Desktop) {
        service = &AutopilotService::Install(*engine, mode, 7);
        StartMatch(team);
        // The bots stand still once their bodies are up.
        for (CharacterBehaviour* body : Roster()->GetCharacters())
            if (auto* brain = body->GetComponent<StateController>()) brain->SetEnabled(false);
    }
    Autopilot* Pilot() const { return service->Pilot(); }
    // Steps until `done` holds, at most `seconds` of game time; true when it did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) {
            StepFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // A spot `metres` straight ahead of the player's view, on the player's floor.
    engine::Vector3 InFront(float metres) const {
        engine::Transform* body = Player()->GetTransform();
        engine::Vector3 ahead = body->Forward();
        ahead.y = 0;
        return body->Position() + glm::normalize(ahead) * metres;
    }
    int FirstBotOf(Team team) const {
        for (const auto& r : Side(team))
            if (r->actorId != 0) return r->actorId;
        return -1;
    }

    AutopilotService* service = nullptr;
};

}  // namespace kestrel::test
