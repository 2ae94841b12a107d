#pragma once

#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/match/bomb/BombHold.h"

namespace kestrel {

// The local player's defuse button: shown inside the site where the bomb is; held for about 142
// physics steps it defuses the bomb, then removes itself.
class DefuseButton : public UiSceneSingleton<DefuseButton>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    bool savedVisible = false;

    float bombDefuseProgress() const { return hold.progress; }
    bool touched() const { return hold.touched; }
    bool IsShown() const { return savedVisible; }

    void Press();
    void Release();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }

private:
    void SetShown(bool shown);
    BombHold hold;
};

}  // namespace kestrel
