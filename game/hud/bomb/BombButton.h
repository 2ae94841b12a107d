#pragma once

#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/match/bomb/BombHold.h"

namespace kestrel {

// The local player's plant button: shown inside a site while no bomb is planted; held for about
// 142 physics steps it plants at the nearest site. Gone for the round once anyone plants.
class BombButton : public UiSceneSingleton<BombButton>,
                   public IOnBombPlanted,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    float bombPlantProgress() const { return hold.progress; }
    bool touched() const { return hold.touched; }
    bool IsShown() const;

    void Press();
    void Release();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnBombPlanted(Plant plant) override;
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }

private:
    void SetShown(bool shown);
    BombHold hold;
};

}  // namespace kestrel
