/*
 * Runs the strip of news cards from two sides, a timer and the player's touch, which share
 * selectedCard. Advance steps the index when the timer fires, redraws the dots, slides the content
 * and starts the timer again. Press stops both the timer and the slide, and Release clicks the
 * card on a tap, then takes the index from where the content lies, slides to it and restarts the
 * timer. Indexes count active cards only.
 */
#include "game/menu/shell/MenuCardsManager.h"

#include <algorithm>
#include <cmath>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/Util.h"

namespace kestrel {

namespace {
constexpr float kDotSize = 7;
constexpr float kDotGap = 5;
constexpr engine::Color kDotColor{0, 0, 0, 0.64f};
}  // namespace

// The limit itself is excluded: a release 39 units away is a tap, one 40 units away is a drag.
bool MenuCardsManager::IsTap(engine::Vector2 press, engine::Vector2 release) {
    return Util::GetDistanceBetweenTwoVector2(press, release) < kTapDistance;
}

// The content moves left as later cards come into view, so its x is negative and is divided by the
// negative spacing. At x = -320, 320 / 207 is about 1.55, which rounds to card 1's neighbour, card
// 2. The clamp handles a strip pulled past either end: x = 150 gives 0, and x = -900 with 3 cards
// gives 2. An empty strip gives 0.
int MenuCardsManager::CardAt(float contentX, int cardCount) {
    if (cardCount <= 0) return 0;
    return std::clamp(static_cast<int>(Util::round(contentX / -kCardSpacing)), 0, cardCount - 1);
}

// Collected afresh on each call in child order, so switching a card on or off shifts the indexes
// of those after it.
std::vector<engine::GameObject*> MenuCardsManager::ActiveCards() const {
    std::vector<engine::GameObject*> cards;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return cards;
    for (engine::Transform* child : content->GetTransform()->Children())
        if (child->GetGameObject()->ActiveSelf()) cards.push_back(child->GetGameObject());
    return cards;
}

void MenuCardsManager::Start() {
    StartAutoAdvance();
    engine::Ref<MenuCardsManager> self(this);
    Util::Delayed(kFirstSelectDelay, [self] {
        // The component may be destroyed during the delay, so the ref is tested before its fields
        // are touched.
        if (!self) return;
        self->selectedCard = 0;
        self->DrawDots();
    });
}

// A one-shot timer: Advance calls this again, which keeps the cycle going. Stopping the old timer
// first means that only one runs at a time.
void MenuCardsManager::StartAutoAdvance() {
    StopAutoAdvance();
    engine::Ref<MenuCardsManager> self(this);
    moveJob = engine::Tweens::NewSequence(this);
    moveJob.AppendInterval(kAdvanceInterval).AppendCallback([self] {
        if (self) self->Advance();
    });
}

void MenuCardsManager::StopAutoAdvance() {
    if (moveJob) moveJob.Kill();
    moveJob = {};
}

void MenuCardsManager::Advance() {
    int count = static_cast<int>(ActiveCards().size());
    // Wraps round: with 3 cards, 2 is followed by 0. The test for an empty strip also avoids a
    // modulo by zero.
    selectedCard = count > 0 ? (selectedCard + 1) % count : 0;
    DrawDots();
    if (!userInteracting) SlideToSelected();
    StartAutoAdvance();
}

void MenuCardsManager::SelectCard(int index) {
    selectedCard = index;
    DrawDots();
    SlideToSelected();
}

void MenuCardsManager::SlideToSelected() {
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    // Leftover scroll momentum and an older slide would both move the content against the new
    // tween, so they end first.
    scroll->StopMovement();
    engine::Tweens::Kill(content);
    engine::UiTweens::AnchorPosX(content, -kCardSpacing * selectedCard, kSlideTime);
}

// Dividing by the canvas scale keeps the tap limit the same on every screen density: at scale 2, a
// move of 60 pixels is 30 units and still a tap. With no canvas the scale counts as 1, and a scale
// of zero leaves the position as it is.
engine::Vector2 MenuCardsManager::ToCanvas(engine::Vector2 screen) const {
    auto* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    return scale > 0 ? engine::Vector2{screen.x / scale, screen.y / scale} : screen;
}

void MenuCardsManager::OnPointerDown(engine::PointerEventData& eventData) { Press(ToCanvas(eventData.position)); }

void MenuCardsManager::OnPointerUp(engine::PointerEventData& eventData) { Release(ToCanvas(eventData.position)); }

// Holds the strip still for the finger: a running slide would pull against the drag, and the timer
// could change selectedCard before Release uses it.
void MenuCardsManager::Press(engine::Vector2 position) {
    touchStartPos = position;
    if (scroll && scroll->Content()) engine::Tweens::Kill(scroll->Content());
    StopAutoAdvance();
    userInteracting = true;
}

void MenuCardsManager::Release(engine::Vector2 position) {
    std::vector<engine::GameObject*> cards = ActiveCards();
    // selectedCard still holds the card chosen before the touch, so the tap goes to that card. The
    // range check covers cards switched off since then.
    if (IsTap(touchStartPos, position) && selectedCard >= 0 && selectedCard < static_cast<int>(cards.size()))
        if (auto* button = cards[selectedCard]->GetComponent<engine::Button>()) button->Click();
    // The click runs the card's own handlers, which may destroy this component, so its fields are
    // left alone in that case.
    if (!IsAlive()) return;
    userInteracting = false;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    selectedCard = CardAt(content ? content->AnchoredPosition().x : 0, static_cast<int>(cards.size()));
    DrawDots();
    SlideToSelected();
    StartAutoAdvance();
}

void MenuCardsManager::DrawDots() {
    if (!indicator) return;
    // The row is rebuilt from nothing each time, so it follows both the number of active cards and
    // the selection.
    Util::DestroyAllChilds(indicator->GetTransform());
    int count = static_cast<int>(ActiveCards().size());
    float width = count * kDotSize + std::max(0, count - 1) * kDotGap;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = engine::GameObject::Create("Dot", indicator->GetTransform());
        auto* rect = dot->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({kDotSize, kDotSize});
        // Centres the row on the indicator: 3 dots make a width of 3 * 7 + 2 * 5 = 31, so their
        // centres lie at -12, 0 and 12.
        rect->SetAnchoredPosition({-width / 2 + kDotSize / 2 + i * (kDotSize + kDotGap), 0});
        auto* image = dot->AddComponent<engine::Image>();
        image->SetSprite(PictureLoader::Load(content::icons::kCircle));
        image->SetColor(i == selectedCard ? Colors::orange : kDotColor);
        // Dots are only drawn; touches pass through them.
        image->SetRaycastTarget(false);
    }
}

}  // namespace kestrel
