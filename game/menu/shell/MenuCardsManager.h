#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace kestrel {

// The news cards of the main screen: a horizontal strip that moves on to the next card every
// 15 s, snaps to the nearest card when let go, and takes a short touch as a press of the card
// shown. The cards are the active children of the scroll's content, 207 units apart.
class MenuCardsManager : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kCardSpacing = 207;
    static constexpr float kAdvanceInterval = 15;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kFirstSelectDelay = 0.3f;
    // A release closer than this to the press (canvas units) is a tap on the card.
    static constexpr float kTapDistance = 40;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The press and release in canvas units.
    void Press(engine::Vector2 position);
    void Release(engine::Vector2 position);
    // Next active card (the first after the last), dots, and the slide unless touched.
    void Advance();
    void SelectCard(int index);

    static bool IsTap(engine::Vector2 press, engine::Vector2 release);
    // The card nearest to a content position.
    static int CardAt(float contentX, int cardCount);

    std::vector<engine::GameObject*> ActiveCards() const;

    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> indicator;
    int selectedCard = 0;
    bool userInteracting = false;
    engine::Sequence moveJob;
    engine::Vector2 touchStartPos{0, 0};

private:
    void StartAutoAdvance();
    void StopAutoAdvance();
    void SlideToSelected();
    void DrawDots();
    engine::Vector2 ToCanvas(engine::Vector2 screen) const;
};

}  // namespace kestrel
