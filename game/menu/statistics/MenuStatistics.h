/*
 * Declares the statistics panel, which follows the menu state. The picture and text it shares are
 * the share sheet's own constants, so changing them there changes them here too.
 */
#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"
#include "game/services/share/ShareSheet.h"

namespace kestrel {

// The statistics screen: shown and clickable exactly in Statistics.
class MenuStatistics : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kFade = 0.5f;
    static constexpr const char* kShareImage = ShareSheet::kImageName;
    static constexpr const char* kShareText = ShareSheet::kStatisticsText;

    void OnMenuStateChanged(MenuState state) override;
    void Close();
    void Share();
};

}  // namespace kestrel
