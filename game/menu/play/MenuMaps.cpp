/*
 * Runs the map choice screen, which rebuilds its two rows of cards each time the menu enters the
 * maps state. Entering logs the visit, fills the rows and texts, tells the map listeners that
 * Map::Menu is selected and slides the content up into place. Online or offline play, read from
 * GameInfo, decides the texts and where closing leads.
 */
#include "game/menu/play/MenuMaps.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/play/IOnMapSelected.h"
#include "game/menu/play/MapItemObj.h"
#include "game/menu/shell/MenuFades.h"
#include "game/services/Analytics.h"

namespace kestrel {

std::string MenuMaps::ItemName(Map map) { return "MapItem_" + MapsManager::GetMapId(map); }

void MenuMaps::Awake() {
    UiPanel::Awake();
    // The resting position is read once, before a slide can move the content; reading it during a
    // slide would shift the target for good.
    if (allContent) contentHome = allContent->AnchoredPosition();
}

bool MenuMaps::TryBeginSceneLoad() {
    if (sceneLoadRequested) return false;
    sceneLoadRequested = true;
    return true;
}

void MenuMaps::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::Maps;
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    // The room service's nickname follows the stored nickname here once it exists.
    if (!visible) return;
    Analytics::LogMainMenuMaps();
    Analytics::UpdatePlayerNickname();
    ShowInfo();
    Util::Raise<IOnMapSelected>([](IOnMapSelected& l) { l.OnMapSelected(Map::Menu); });
    if (engine::RectTransform* content = allContent.Get()) {
        // A slide that is still running would keep writing the position, so it is ended before the
        // content is moved to its start.
        engine::Tweens::Kill(content);
        // With a home y of 0 the content starts at -300 and eases back to 0 within half a second.
        content->SetAnchoredPosition({contentHome.x, contentHome.y - kSlideFrom});
        engine::UiTweens::AnchorPos(content, contentHome, kSlide).SetEase(engine::Ease::OutCubic);
    }
}

void MenuMaps::Fill(engine::GameObject* holder, GameMode mode) {
    if (!holder) return;
    // Old cards go first, so calling ShowInfo again replaces a row and does not add to it.
    Util::DestroyAllChilds(holder->GetTransform());
    int index = 0;
    for (Map map : MapsManager::GetGameModeMaps(mode)) {
        engine::GameObject* item = engine::Instantiate(mapPrefab, holder->GetTransform());
        if (!item) return;
        item->SetName(ItemName(map));
        if (auto* rect = item->GetComponent<engine::RectTransform>()) {
            // The offset is added to the template's own x: the third card, index 2, sits 256 to
            // the right of the first.
            engine::Vector2 p = rect->AnchoredPosition();
            rect->SetAnchoredPosition({p.x + kItemSpacing * index, p.y});
        }
        if (auto* obj = item->GetComponent<MapItemObj>()) obj->Setup(map);
        ++index;
    }
}

void MenuMaps::ShowInfo() {
    Fill(classicMapsHolder.Get(), GameMode::Classic);
    Fill(gungameMapsHolder.Get(), GameMode::GunGame);
    bool online = GameInfo::Get().isMp;
    if (titleText) titleText->SetText(online ? "MULTIPLAYER" : "SINGLE");
    if (subtitleText)
        subtitleText->SetText(online ? "online: " + std::to_string(RoomConnection::PlayersOnline()) : "with bots");
}

void MenuMaps::Close() {
    MenuStateManager::UpdateState(GameInfo::Get().isMp ? MenuState::ChooseSingleOrMulti : MenuState::ChooseTeam);
}

}  // namespace kestrel
