#pragma once

#include <string>

#include "game/foundation/listeners/IOnNicknameChange.h"
#include "game/progression/bindings/BindingText.h"

namespace kestrel {

// Keeps the text on its own object showing the player's nickname.
class BindingNicknameText : public BindingText, public IOnNicknameChange {
public:
    void Start() override;
    void OnNicknameChange(const std::string& nickname) override;
};

}  // namespace kestrel
