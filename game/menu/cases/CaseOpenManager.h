#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "game/sprays/CaseRarity.h"

namespace kestrel {

// Starts the case-opening scene: a bought case waiting in the store shows alone, otherwise the
// choice of the streak's boxes.
class CaseOpenManager : public engine::Behaviour {
public:
    static constexpr const char* kPrefCaseToOpen = "pref_case_rarity_to_open";

    // Hands a bought (and paid) case to the scene.
    static void SetCaseToOpen(Rarity rarity);
    // The case waiting, and it stops waiting; none when there is none or the text names no rarity.
    static std::optional<Rarity> ConsumeCaseToOpen();
    // The case waiting, which keeps waiting until it is opened: a paid case survives a scene
    // left (or a game ended) before its open button.
    static std::optional<Rarity> PendingCase();

    void Start() override;
};

}  // namespace kestrel
