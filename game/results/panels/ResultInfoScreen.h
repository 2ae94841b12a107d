#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/foundation/listeners/IOnNewRank.h"
#include "game/results/panels/ResultScreen.h"

namespace kestrel::engine {
class GameObject;
class Text;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

struct PlayerData;

// The scoreboard: both sides' rows and round wins, and the way out to the shop or the menu.
class ResultInfoScreen : public ResultScreen, public IOnNewRank {
public:
    ResultState OwnState() const override { return ResultState::Info; }
    // Continue: back to the menu.
    void Close() override;
    void OnShopClick();
    // The screen and its line of text to the share sheet.
    void OnShareClick();
    // The review prompt, unless it was shown before.
    void ShowRateBanner();
    // A rank reached while tokens were still landing brought new sprays: mark the shop button.
    void OnNewRank() override { showShopPin = true; }

    engine::Ref<engine::Transform> ctHolder;
    engine::Ref<engine::Transform> tHolder;
    std::string rowTemplate;
    engine::Ref<engine::Text> ctWinCountText;
    engine::Ref<engine::Text> tWinCountText;
    engine::Ref<engine::GameObject> shopNewSpraysPin;
    bool showShopPin = false;

protected:
    void OnShown() override;

private:
    void AddRow(engine::Transform* holder, const std::shared_ptr<PlayerData>& record, int index);
    bool leaving = false;
};

}  // namespace kestrel
