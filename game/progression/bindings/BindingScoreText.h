#pragma once

#include <string>

#include "game/foundation/listeners/IOnRankScoreChange.h"
#include "game/progression/bindings/BindingText.h"

namespace kestrel {

// Keeps the text on its own object showing progress inside the current rank, "120/500".
class BindingScoreText : public BindingText, public IOnRankScoreChange {
public:
    void Start() override;
    void OnRankScoreChange() override;

    static std::string Progress();
};

}  // namespace kestrel
