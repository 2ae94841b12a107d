/*
 * Registers the loading overlay and calls PauseTemplates to register its own templates.
 * BuildLoadingOverlay turns the root into a canvas with a full-screen background and a logo of
 * three filled bars, and hands the bars to LoadingManager.
 */
#include "game/scenes/SceneTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "game/hud/pause/PauseTemplates.h"
#include "game/match/LoadingManager.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Zero size delta between anchors at opposite corners makes the object exactly as large as its
// parent.
RectTransform* Stretch(GameObject& go) {
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = go.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// One third of the logo: a bar that fills left to right.
engine::Image* AddLogoPart(GameObject& logo, int index) {
    GameObject* part = GameObject::Create("Fill" + std::to_string(index + 1), logo.GetTransform());
    auto* rect = part->AddComponent<RectTransform>();
    // Dividing by 3.f keeps the fraction. With the 240 wide logo, index 1 runs from 80 to 160, and
    // the size delta of -8 leaves a bar 72 wide, so the bars have gaps between them.
    rect->SetAnchors({index / 3.f, 0}, {(index + 1) / 3.f, 1});
    rect->SetSizeDelta({-8, 0});
    auto* image = part->AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(engine::Image::kOriginLeft);
    image->SetColor({1, 0.78f, 0.02f, 1});
    return image;
}

void BuildLoadingOverlay(GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortOrder(SceneTemplates::kOverlaySortOrder);
    Stretch(root);
    root.AddComponent<engine::CanvasGroup>();
    // Added before the bars exist, so its three fill fields are set only at the end.
    auto* loading = root.AddComponent<LoadingManager>();

    GameObject* background = GameObject::Create("Background", root.GetTransform());
    Stretch(*background);
    background->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 1});

    GameObject* logo = GameObject::Create("Logo", root.GetTransform());
    auto* logoRect = logo->AddComponent<RectTransform>();
    logoRect->SetSizeDelta({240, 24});
    loading->fillOne = AddLogoPart(*logo, 0);
    loading->fillTwo = AddLogoPart(*logo, 1);
    loading->fillThree = AddLogoPart(*logo, 2);
}

}  // namespace

void SceneTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(kLoadingOverlay, BuildLoadingOverlay);
    PauseTemplates::Register(resources);
}

}  // namespace kestrel
