#pragma once

#include <functional>
#include <string>

#include "game/menu/room/ConnectionMenuRoom.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/game/multiplayer/LoopbackService.h"

namespace kestrel::test {

// The real menu scene, headless, with ConnectionManager installed as `kestrel --online` does,
// against the room service and chat of kestrel-server on free loopback ports.
class OnlineMenuFixture : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        std::string error;
        ASSERT_TRUE(service.Start(error)) << error;
        engine::Engine::Scope scope(*engine);
        manager = &ConnectionManager::Install(service.Settings());
        manager->GetGameObject()->AddComponent<ConnectionMenuRoom>();
    }

    // Frames of the game, and `between` after each (another client's servicing).
    bool StepUntil(const std::function<bool()>& done, const std::function<void()>& between = {}) {
        return test::StepUntil(
            [this, &between] {
                StepFrames(1);
                if (between) between();
            },
            done);
    }

    LoopbackService service;
    ConnectionManager* manager = nullptr;
};

}  // namespace kestrel::test
