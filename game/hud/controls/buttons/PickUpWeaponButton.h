#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class CanvasGroup;
class Sprite;
}  // namespace kestrel::engine

namespace kestrel {

// Shown with the weapon's picture while a dropped weapon is within the local player's reach; a
// tap picks it up when the controller could fire. Absent in gun game.
class PickUpWeaponButton : public engine::Behaviour, public IPickUpWeaponView {
public:
    engine::Ref<engine::Image> weaponImage;

    void Awake() override;
    void Start() override;
    void PickUp();
    void SetWeaponSprite(std::shared_ptr<engine::Sprite> sprite);
    void ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) override;
    bool IsShown() const;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace kestrel
