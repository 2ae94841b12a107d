/*
 * Builds the review prompt in code and handles its two answers. Open creates a root object with
 * its own canvas, a full-screen dimmer, a centred card and two buttons that call Rate or Later.
 * Both answers end by destroying the root, which takes the whole dialog with it. Whether the
 * prompt was already shown is not checked here; AppReviewPopupManager does that before calling
 * Open.
 */
#include "game/services/review/AppReviewDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/services/SystemOpener.h"
#include "game/services/review/AppReviewPopupManager.h"

namespace kestrel {

using engine::GameObject;
using engine::TextAnchor;
using W = UiWidgets;

namespace {

constexpr engine::Color kDimColor{0, 0, 0, 0.6f};
constexpr engine::Color kCardColor{0.07f, 0.08f, 0.11f, 0.97f};
constexpr engine::Color kRateColor{1, 0.62f, 0.1f, 1};
constexpr engine::Color kLaterColor{0.16f, 0.18f, 0.23f, 0.95f};
constexpr engine::Color kStarColor{1, 0.78f, 0.2f, 1};

}  // namespace

AppReviewDialog& AppReviewDialog::Open() {
    engine::Engine::AwakeBatch batch;
    GameObject* root = GameObject::Create(kObjectName);
    root->AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
    GameObject& dim = W::Node(*root, "Dim", W::Fill());
    auto* shade = dim.AddComponent<engine::Image>();
    shade->SetColor(kDimColor);
    shade->SetRaycastTarget(true);  // the screen under it waits for an answer
    GameObject& card = W::Node(dim, "Card", W::At({0.5f, 0.5f}, {0, 0}, {380, 190}));
    W::Card(card, kCardColor);
    // The rows hang from the card's top edge: the title covers 14 to 40, the stars 46 to 76 and
    // the body 82 to 122. The buttons stand 16 above the bottom and are 40 high, so they start at
    // 134 of 190. A change to one row has to leave room for the next.
    W::Label(card, "Title", "ENJOYING KESTREL?", 20, W::Box{{0, 1}, {1, 1}, {0, -14}, {0, 26}, {0.5f, 1}},
             TextAnchor::MiddleCenter, true);
    W::Label(card, "Stars", "\u2605 \u2605 \u2605 \u2605 \u2605", 26, W::Box{{0, 1}, {1, 1}, {0, -46}, {0, 30}, {0.5f, 1}},
             TextAnchor::MiddleCenter, true, kStarColor);
    engine::Text* body = W::Label(card, "Body", "A rating helps other players find the game. It takes a minute.",
                                  14, W::Box{{0, 1}, {1, 1}, {0, -82}, {-40, 40}, {0.5f, 1}},
                                  TextAnchor::UpperCenter, false, W::kDimTextColor);
    body->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    // Added before the buttons, since their handlers capture a reference to it. They test that
    // reference on each click, so a click after the dialog is gone does nothing.
    auto* dialog = root->AddComponent<AppReviewDialog>();
    engine::Ref<AppReviewDialog> self(dialog);
    W::TextButton(card, kLaterButtonName, "LATER", W::At({0.5f, 0}, {-84, 16}, {150, 40}, {0.5f, 0}), kLaterColor,
                  [self] {
                      if (self) self->Later();
                  },
                  15);
    W::TextButton(card, kRateButtonName, "RATE", W::At({0.5f, 0}, {84, 16}, {150, 40}, {0.5f, 0}), kRateColor,
                  [self] {
                      if (self) self->Rate();
                  },
                  15);
    return *dialog;
}

AppReviewDialog* AppReviewDialog::Find() { return engine::Engine::Get().FindObjectOfType<AppReviewDialog>(false); }

void AppReviewDialog::Rate() {
    SystemOpener::OpenUrl(AppReviewPopupManager::kReviewUrl);
    Later();
}

void AppReviewDialog::Later() {
    // The IsAlive check keeps a second answer from destroying the root again.
    if (GameObject* root = GetGameObject(); root && root->IsAlive()) engine::Destroy(root);
}

}  // namespace kestrel
