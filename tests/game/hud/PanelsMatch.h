#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "game/bots/brain/StateController.h"
#include "game/hud/spectator/SpectatorUiManager.h"
#include "game/match/UiSpawner.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A classic match on desert_2 with the real interface sets, looked at through the spawner.
class PanelsMatch : public MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
        ASSERT_NE(UiSpawner::get(), nullptr)
            << "the map scene did not load (scene " << engine->ActiveSceneBuildIndex() << ")";
        HoldBots();
    }

    // Bots keep still: the interface is under test, not their fights.
    void HoldBots() {
        for (StateController* brain : engine->FindObjectsOfType<StateController>(true))
            brain->SetEnabled(false);
    }
    bool StepToCalmRound() {
        if (!StepToNextRound()) return false;
        HoldBots();
        return true;
    }
    // The interface sets now under the spawner, by name.
    std::vector<std::string> Sets() const {
        std::vector<std::string> names;
        for (engine::Transform* child : Util::GetAllChild(UiSpawner::get()->GetTransform()))
            names.push_back(child->GetGameObject()->Name());
        return names;
    }
    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>(true);
    }
    int FirstAlive(Team team) const {
        for (const auto& r : Side(team))
            if (!r->dead && r->actorId != 0) return r->actorId;
        return -1;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : "<none>";
    }
};

}  // namespace kestrel::test
