#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The maps of both modes as picture cards, shown exactly in Maps.
class MenuMaps : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr const char* kMapItemTemplate = "menu/map_item";
    static constexpr float kFade = 0.5f;
    static constexpr float kSlideFrom = 300;
    static constexpr float kSlide = 0.5f;
    // Distance between the left edges of two items of a row.
    static constexpr float kItemSpacing = 128;

    void Awake() override;
    void OnMenuStateChanged(MenuState state) override;
    // Refills both lists.
    void ShowInfo();
    void Close();

    // The first offline press on a map takes the list to the match; later ones are refused.
    bool TryBeginSceneLoad();

    // "MapItem_" + the map's id.
    static std::string ItemName(Map map);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::GameObject> classicMapsHolder;
    engine::Ref<engine::GameObject> gungameMapsHolder;
    std::string mapPrefab = kMapItemTemplate;
    engine::Ref<engine::RectTransform> allContent;

private:
    void Fill(engine::GameObject* holder, GameMode mode);

    engine::Vector2 contentHome{0, 0};
    bool sceneLoadRequested = false;
};

}  // namespace kestrel
