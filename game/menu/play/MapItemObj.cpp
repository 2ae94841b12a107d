/*
 * Fills one entry of the map list and handles its presses. Each press first writes the map and its
 * mode into GameInfo, then either loads the scene offline or, online, selects the map or joins a
 * room. Selection travels as a raised event that items compare with their own map, so choosing one
 * deselects the others.
 */
#include "game/menu/play/MapItemObj.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/match/LoadingManager.h"
#include "game/menu/play/MenuMaps.h"
#include "game/menu/shell/MenuFades.h"

namespace kestrel {

std::string MapItemObj::SearchDurationText(int seconds) {
    // Pads to two digits, so 6 becomes "06" and the result "~0:06".
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", seconds);
    return std::string("~0:") + digits;
}

void MapItemObj::Setup(Map newMap) {
    map = newMap;
    if (mapImage) mapImage->SetSprite(MapsManager::GetMapImage(map));
    if (mapNameText) mapNameText->SetText(MapsManager::GetMapName(map));
    if (searchDurationText)
        searchDurationText->SetText(GameInfo::Get().isMp ? SearchDurationText(engine::Random::Range(6, 30)) : "0:00");
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener tests this reference before use, so a click arriving after the item is gone
        // does nothing.
        engine::Ref<MapItemObj> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Press();
        });
    }
}

void MapItemObj::Press() {
    GameInfo& info = GameInfo::Get();
    info.map = map;
    info.gameMode = MapsManager::GetMapGameMode(map);
    if (!info.isMp) {
        // The first press wins: the list is on its way out behind the loading overlay.
        auto* list = GetGameObject()->GetComponentInParent<MenuMaps>(true);
        // Only a refusal by the list stops the load. An item without a MenuLists parent goes on.
        if (list && !list->TryBeginSceneLoad()) return;
        if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(map);
        return;
    }
    if (isSelected) {
        RoomConnection::JoinRandomRoom(map);
        return;
    }
    Map selected = map;
    Util::Raise<IOnMapSelected>([selected](IOnMapSelected& l) { l.OnMapSelected(selected); });
}

void MapItemObj::OnMapSelected(Map selected) {
    isSelected = selected == map;
    // The flag is set before this return because Press relies on it even without a confirm layout.
    if (!confirmLayout) return;
    MenuFades::SetClickable(confirmLayout.Get(), isSelected);
    MenuFades::FadeTo(confirmLayout.Get(), isSelected ? 1.f : 0.f, kConfirmFade);
}

}  // namespace kestrel
