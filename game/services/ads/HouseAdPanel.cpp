/*
 * Builds the ad's objects in code, then runs it from Update until the time is up, the button is
 * pressed or the object is destroyed. These three ways out meet in End, which reports the outcome
 * through onEnd. A filled onEnd also marks the ad as still running, so whichever way comes first
 * decides the result.
 */
#include "game/services/ads/HouseAdPanel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/ui/UiWidgets.h"

namespace kestrel {

using engine::GameObject;
using engine::TextAnchor;
using W = UiWidgets;

namespace {

constexpr engine::Color kBadgeColor{1, 0.78f, 0.2f, 1};
constexpr engine::Color kCloseColor{0.08f, 0.08f, 0.1f, 0.85f};
constexpr engine::Color kPlayColor{1, 0.62f, 0.1f, 1};

}  // namespace

HouseAdPanel& HouseAdPanel::Open(const std::string& placement, float seconds,
                                 std::shared_ptr<engine::Texture> picture, OnEnd onEnd) {
    engine::Engine::AwakeBatch batch;
    GameObject* root = GameObject::Create(kObjectName);
    root->AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
    GameObject& back = W::Node(*root, "Picture", W::Fill());
    auto* image = back.AddComponent<engine::Image>();
    if (picture) image->SetSprite(engine::Sprite::FromTexture(std::move(picture)));
    image->SetRaycastTarget(true);  // the game under the ad takes no touches
    W::Label(back, "AdBadge", "AD", 12, W::At({0, 1}, {12, -10}, {34, 20}, {0, 1}), TextAnchor::MiddleCenter, true,
             kBadgeColor);
    W::Label(back, "Headline", "KESTREL", 44, W::At({0.5f, 1}, {0, -48}, {600, 56}, {0.5f, 1}),
             TextAnchor::MiddleCenter, true);
    W::Label(back, "Tagline", "Start GunGame on Trix: the ladder waits for you", 16,
             W::At({0.5f, 1}, {0, -104}, {600, 24}, {0.5f, 1}), TextAnchor::MiddleCenter, false);
    GameObject& play = W::Node(back, "PlayNow", W::At({0.5f, 0}, {0, 28}, {180, 40}, {0.5f, 0}));
    W::Card(play, kPlayColor);
    W::Label(play, "Caption", "PLAY NOW", 17, W::Fill(), TextAnchor::MiddleCenter, true, {0.08f, 0.08f, 0.1f, 1});

    auto* panel = root->AddComponent<HouseAdPanel>();
    panel->placement = placement;
    // Must be set before the first Update, which would take the default of 0 as a finished ad.
    panel->secondsLeft = seconds;
    panel->onEnd = std::move(onEnd);
    panel->countdown.Reset(W::Label(back, "Countdown", "", 14, W::At({1, 1}, {-104, -12}, {150, 24}, {1, 1}),
                                    TextAnchor::MiddleRight, true));
    // The button's handler holds a checked reference, so a click that comes after the panel is
    // gone does nothing.
    engine::Ref<HouseAdPanel> self(panel);
    W::TextButton(back, kCloseButtonName, "CLOSE", W::At({1, 1}, {-10, -8}, {86, 30}, {1, 1}), kCloseColor, [self] {
        if (self) self->Close();
    });
    panel->ShowCountdown();
    return *panel;
}

void HouseAdPanel::Update() {
    secondsLeft -= engine::Engine::Get().GetTime().deltaTime;
    if (secondsLeft <= 0) {
        End(AdShowCompletionState::Completed);
        return;
    }
    ShowCountdown();
}

void HouseAdPanel::ShowCountdown() {
    // Rounds up, so 4.2 seconds left reads 5 and 0 is not shown while the ad runs. The text is set
    // only when the whole number changes; shownSeconds starts at -1 so the first call writes it.
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (seconds == shownSeconds || !countdown) return;
    shownSeconds = seconds;
    countdown->SetText("Ends in " + std::to_string(seconds) + " s");
}

// Has no effect after a normal end, because End has already emptied onEnd.
void HouseAdPanel::OnDestroy() { End(AdShowCompletionState::Skipped); }

void HouseAdPanel::End(AdShowCompletionState state) {
    if (!onEnd) return;
    // Taken out before the destroy, so that OnDestroy coming back into End finds nothing to
    // report. The explicit null is needed because a moved-from std::function has no guaranteed
    // state.
    OnEnd ended = std::move(onEnd);
    onEnd = nullptr;
    if (GameObject* root = GetGameObject(); root && root->IsAlive()) engine::Destroy(root);
    ended(state);
}

}  // namespace kestrel
