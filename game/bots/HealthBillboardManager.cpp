/*
 * Shows a two-image bar on request, keeps it facing the way the camera looks, and fades it out on
 * a timer. Start finds the images by object name and hides the object; SetVisible then arms the
 * timer that LateUpdate counts down. Both images share the color read from the "HUD" one.
 */
#include "game/bots/HealthBillboardManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/draw/Image.h"
#include "game/foundation/Util.h"

namespace kestrel {

using namespace engine;

void HealthBillboardManager::Start() {
    for (Image* image : GetGameObject()->GetComponentsInChildren<Image>(true)) {
        if (image->GetGameObject()->Name() == "HUD") hud.Reset(image);
        if (image->GetGameObject()->Name() == "Bar") bar.Reset(image);
    }
    m_Camera.Reset(Camera::Main());
    if (Image* h = hud.Get()) originalColor = h->GetColor();
    noAlphaColor = Util::ApplyAlpha(originalColor, 0);
    visible = false;
    GetGameObject()->SetActive(false);
}

void HealthBillboardManager::SetColor(const Color& color) {
    if (Image* h = hud.Get()) h->SetColor(color);
    if (Image* b = bar.Get()) b->SetColor(color);
}

void HealthBillboardManager::SetVisible() {
    visible = true;
    GetGameObject()->SetActive(true);
    // Resetting timer and color lets a call in mid-fade bring the bar back for a whole new
    // decayDuration.
    decayTimer = 0;
    SetColor(originalColor);
}

void HealthBillboardManager::LateUpdate() {
    if (!visible) return;
    if (Camera* camera = m_Camera.Get()) {
        Transform* c = camera->GetTransform();
        // Aiming along the camera's forward, not at the camera, keeps the bar parallel to the
        // screen even off-center.
        GetTransform()->LookAt(GetTransform()->Position() + c->Forward(), c->Up());
    }
    decayTimer += Time::deltaTime();
    float half = decayDuration / 2;
    if (decayTimer >= half) {
        // With a duration of 2, half is 1, so at 1.5 s t is 0.5 and the alpha is halfway down.
        float t = std::clamp((decayTimer - half) / half, 0.f, 1.f);
        SetColor(Color::Lerp(originalColor, noAlphaColor, t));
    }
    if (decayTimer >= decayDuration) {
        visible = false;
        GetGameObject()->SetActive(false);
    }
}

}  // namespace kestrel
