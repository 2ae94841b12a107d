#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The row of buttons along the bottom of the main screen: settings, social, shop, paint and
// statistics. Shown exactly in Main.
class MenuBottomBar : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kFade = 0.2f;
    static constexpr std::string_view kSocialInviteUrl = "https://discord.gg/kestrel-game";

    void OnMenuStateChanged(MenuState state) override;

    void OnSettingsClick();
    void OnDiscordClick();
    void OnShopClick();
    void OnPaintClick();
    void OnStatisticsClick();

    // How many sprays the player owns; none until the spray collection exists.
    static int OwnedSpraysCount();

    engine::Ref<engine::Text> ownedSpraysCount;
};

}  // namespace kestrel
