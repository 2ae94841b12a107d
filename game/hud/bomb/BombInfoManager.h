/*
 * Declares the HUD panel that reports how a plant or defuse is going and announces its outcome.
 * The DefuseButton pushes its hold progress here on each physics step while it is shown, whereas
 * the planted, defused and round start notices arrive through the listener interfaces. Two public
 * flags record which notice is up.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/listeners/IOnBombDefused.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/foundation/listeners/IOnRoundStart.h"

namespace kestrel {

// The notice panel of the bomb: plant and defuse progress, and the planted and defused notices,
// which stay 2 s and cannot be hidden by a progress call meanwhile.
class BombInfoManager : public UiSceneSingleton<BombInfoManager>,
                        public IOnBombPlanted,
                        public IOnBombDefused,
                        public IOnRoundStart {
public:
    static constexpr float kNoticeTime = 2;
    static constexpr const char* kCantPlant = "CAN'T PLANT HERE";
    static constexpr const char* kPlanting = "PLANTING...";
    static constexpr const char* kCantDefuse = "CAN'T DEFUSE HERE";
    static constexpr const char* kDefusing = "DEFUSING...";
    static constexpr const char* kPlanted = "BOMB PLANTED";
    static constexpr const char* kDefused = "BOMB DEFUSED";

    engine::Ref<engine::Text> desc;
    engine::Ref<engine::Image> progressImage;
    // One flag per notice; both start false, so a fresh panel has neither showing.
    bool showBombPlanted = false;
    bool showBombDefused = false;

    void SetVisible(bool visible);
    bool IsVisible() const;
    void ShowBombProgress(float progress);
    void ShowDefuseProgress(float progress);

    void Start() override;
    void FixedUpdate() override;
    void OnBombPlanted(Plant plant) override;
    void OnBombDefused() override;
    void OnRoundStart() override;

private:
    // Shared by planting and defusing, which differ in their two texts and the colour.
    void ShowProgress(float progress, const char* refused, const char* acting, const engine::Color& color);
    // The member pointer picks which flag the notice sets, showBombPlanted or showBombDefused, so
    // one body serves both.
    void ShowNotice(bool BombInfoManager::*flag, const char* text);
};

}  // namespace kestrel
