#pragma once

#include <string>

#include "game/foundation/listeners/IOnGCoinsUpdate.h"
#include "game/progression/bindings/BindingText.h"

namespace kestrel {

// Keeps the text on its own object showing the stored g-coins.
class BindingGCoinsText : public BindingText, public IOnGCoinsUpdate {
public:
    void Start() override;
    void OnGCoinsUpdate(int gcoins) override;
};

}  // namespace kestrel
