#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The statistics screen: shown and clickable exactly in Statistics.
class MenuStatistics : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kFade = 0.5f;
    static constexpr const char* kShareImage = "Image.png";
    static constexpr const char* kShareText = "Checkout my stats in KTR: Kestrel";

    void OnMenuStateChanged(MenuState state) override;
    void Close();
    void Share();
};

}  // namespace kestrel
