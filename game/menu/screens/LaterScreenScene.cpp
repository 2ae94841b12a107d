#include "game/menu/screens/LaterScreenScene.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/MapsManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/MenuWidgets.h"

namespace kestrel {

using engine::GameObject;
using W = UiWidgets;

engine::GameObject& LaterScreenScene::Build(Map map) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject& root = W::Node(*canvas, "LaterScreen", W::Fill());
    auto* back = root.AddComponent<engine::Image>();
    back->SetColor({0.07f, 0.08f, 0.11f, 1});
    MenuWidgets::CloseButton(root, [] {
        // The manager is looked up at the press, so nothing is captured while the scene is being
        // built.
        if (LoadingManager* loading = LoadingManager::get()) loading->LoadPreviousScene();
    });
    std::string title = MapsManager::GetMapName(map);
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // can hold.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    W::Label(root, "Title", title, 24, W::At({0, 1}, {MenuWidgets::kEdge + 56, -MenuWidgets::kEdge}, {400, 40}, {0, 1}),
             engine::TextAnchor::MiddleLeft, true);
    GameObject& card = W::Node(root, "Card", W::At({0.5f, 0.5f}, {0, -10}, {360, 120}));
    W::Card(card);
    // The two labels split the card by anchors, this one taking the upper half and the next the
    // lower.
    MenuWidgets::StaticLabel(card, "Soon", "COMING SOON", 22, W::Box{{0, 0.5f}, {1, 1}, {0, 0}, {0, 0}},
                             engine::TextAnchor::MiddleCenter, true, MenuWidgets::kAccentColor);
    MenuWidgets::StaticLabel(card, "Line", "This screen opens in a later update.", 15,
                             W::Box{{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}}, engine::TextAnchor::MiddleCenter, false,
                             UiWidgets::kDimTextColor);
    return *canvas;
}

}  // namespace kestrel
