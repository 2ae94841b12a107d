#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The health number: the local player's after every hit, or, while spectating, the watched
// character's ("0" with nobody watched).
class HealthTextManager : public engine::Behaviour, public IHealthView {
public:
    engine::Ref<engine::Text> healthText;

    void Start() override;
    void FixedUpdate() override;
    void UpdateHealthText(int health) override;

private:
    // The layout is rebuilt only when the shown text changes.
    void Show(const std::string& text);
};

}  // namespace kestrel
