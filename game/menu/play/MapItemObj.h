#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Map.h"
#include "engine/core/Component.h"
#include "game/menu/play/IOnMapSelected.h"

namespace kestrel {

// One map of the list: its picture, name and estimated search time. Offline a press loads the
// map; online the first press selects it and the second joins a room for it.
class MapItemObj : public engine::Behaviour, public IOnMapSelected {
public:
    static constexpr float kConfirmFade = 0.3f;

    void Setup(Map map);
    void Press();
    void OnMapSelected(Map selected) override;

    // "~0:" and a whole number of seconds from 6 to 29, two digits.
    static std::string SearchDurationText(int seconds);

    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Text> mapNameText;
    engine::Ref<engine::Text> searchDurationText;
    engine::Ref<engine::CanvasGroup> confirmLayout;
    Map map = Map::Menu;
    bool isSelected = false;
};

}  // namespace kestrel
