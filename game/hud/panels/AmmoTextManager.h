#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/catalogue/Colors.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The rounds of the local player's weapon beside its picture: the magazine, then the reserve,
// which our weapons never run out of. Read every frame, so shots, reloads, switches and pick-ups
// all show without the weapons knowing the HUD; tinted while the magazine runs low.
class AmmoTextManager : public engine::Behaviour {
public:
    static constexpr engine::Color kNormalColor{1, 1, 1, 1};
    static constexpr engine::Color kLowColor = Colors::red;

    engine::Ref<engine::Text> ammoText;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

    // "30 / ∞".
    static std::string AmmoText(int current);
    // A quarter of the magazine or less.
    static bool IsLow(int current, int capacity) { return capacity > 0 && current * 4 <= capacity; }

private:
    void Refresh();

    // What is shown, so the layout is rebuilt only when a number changes; -1 before the first.
    int shownCurrent = -1;
    int shownCapacity = -1;
};

}  // namespace kestrel
