/*
 * Assembles the results scene in code. The UI templates are registered first, then one canvas
 * receives the backdrop and the four panels, and a separate object carries the interstitial ad
 * script. Nothing is kept here afterwards: from then on the panels drive themselves through the
 * results state.
 */
#include "game/results/ResultsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/results/panels/PlayerScoreRowObj.h"
#include "game/results/panels/RankScoreItem.h"
#include "game/results/templates/ProgressPanelsTemplates.h"
#include "game/results/templates/ResultsWidgets.h"
#include "game/results/templates/ScoreboardTemplates.h"
#include "game/services/ads/InterstitialAdsScript.h"

namespace kestrel {

namespace {

using engine::GameObject;
using W = UiWidgets;

// A dark backdrop with a band of each side's colour along the bottom and top edges.
void AddBackdrop(GameObject& canvas) {
    GameObject& back = W::Node(canvas, "Backdrop", W::Fill());
    auto* image = back.AddComponent<engine::Image>();
    image->SetColor(ResultsWidgets::kBackdropColor);
    // The backdrop and its bands are decoration, so they take no part in pointer hits.
    image->SetRaycastTarget(false);
    auto band = [&back](const char* name, float y, const engine::Color& color) {
        // The same y serves as both anchor ends and as the pivot, so the strip, 3 units high, lies
        // inside the backdrop at either edge.
        GameObject& go = W::Node(back, name, W::Box{{0, y}, {1, y}, {0, 0}, {0, 3}, {0.5f, y}});
        auto* strip = go.AddComponent<engine::Image>();
        strip->SetColor(Util::ApplyAlpha(color, 0.7f));
        strip->SetRaycastTarget(false);
    };
    band("CtBand", 1, Colors::darkBlue);
    band("TBand", 0, Colors::teamOrange);
}

// One template stands for its whole set: if it is found, the set is not registered again, which is
// what happens when the scene is built a second time.
void RegisterTemplates(engine::Resources& resources) {
    if (!resources.FindTemplate(RankScoreItem::kTemplate)) ProgressPanelsTemplates::Register(resources);
    if (!resources.FindTemplate(PlayerScoreRowObj::kTemplate)) ScoreboardTemplates::Register(resources);
}

}  // namespace

void ResultsScene::Build(engine::Scene&) {
    RegisterTemplates(engine::Engine::Get().GetResources());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Added before the panels, so that they are drawn over it.
    AddBackdrop(*canvas);
    // The rank panel's first frame starts the flow; the others switch off until their turn.
    ProgressPanelsTemplates::AddRankPanel(*canvas);
    ProgressPanelsTemplates::AddNewRankRewardPanel(*canvas);
    ProgressPanelsTemplates::AddRewardPanel(*canvas);
    ScoreboardTemplates::AddScoreboardPanel(*canvas);
    // Kept outside the canvas, so switching panels on and off does not touch it; ResultRankScreen
    // reaches it through InterstitialAdsScript::Find.
    GameObject::Create("InterstitialAds")->AddComponent<InterstitialAdsScript>();
}

}  // namespace kestrel
