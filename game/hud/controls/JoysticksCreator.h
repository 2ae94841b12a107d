#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kestrel {

// On creation puts the control set the player chose under `joysticksHolder` (the non-button
// sticks unless the setting says otherwise), then switches off the first control of each type
// named in `componentsToDisable`.
class JoysticksCreator : public engine::Behaviour {
public:
    std::string joysticksWithButtons;
    std::string joysticksWithoutButtons;
    engine::Ref<engine::Transform> joysticksHolder;
    std::vector<std::string> componentsToDisable;

    void Awake() override;
};

}  // namespace kestrel
