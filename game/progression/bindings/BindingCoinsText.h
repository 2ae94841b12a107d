#pragma once

#include <string>

#include "game/foundation/listeners/IOnCoinsUpdate.h"
#include "game/progression/bindings/BindingText.h"

namespace kestrel {

// Keeps the text on its own object showing the stored coins.
class BindingCoinsText : public BindingText, public IOnCoinsUpdate {
public:
    void Start() override;
    void OnCoinsUpdate(int coins) override;
};

}  // namespace kestrel
