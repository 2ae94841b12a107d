#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Camera;
class Image;
}  // namespace kestrel::engine

namespace kestrel {

// A health bar floating over a body, turned to the camera; shown by SetVisible, it fades over
// the second half of `decayDuration` and hides itself.
class HealthBillboardManager : public engine::Behaviour {
public:
    float decayDuration = 2;

    void Start() override;
    void LateUpdate() override;
    void SetVisible();
    bool IsVisible() const { return visible; }

private:
    void SetColor(const engine::Color& color);

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Image> hud, bar;
    float decayTimer = 0;
    engine::Color originalColor{1, 1, 1, 1};
    engine::Color noAlphaColor{1, 1, 1, 0};
    bool visible = false;
};

}  // namespace kestrel
