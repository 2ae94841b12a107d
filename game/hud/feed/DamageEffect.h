#pragma once

#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

// The red flash over the screen when the local player is hit: 15 points or more give full red.
class DamageEffect : public UiSceneSingleton<DamageEffect>, public IDamageView {
public:
    static constexpr float kFullFlashDamage = 15;

    float startFadeDuration = 0.1f;
    float endFadeDuration = 0.5f;

    void ShowDamageEffect(int damage);
    // The registered flash shows the hit.
    void ShowDamage(int damage) override {
        if (get() == this) ShowDamageEffect(damage);
    }
};

}  // namespace kestrel
