#pragma once

#include "game/match/RoundManager.h"

namespace kestrel {

// Base of the classic-mode rules (offline and online); its round state arrives with the classic
// rules themselves.
class ClassicRoundManager : public RoundManager {
public:
    using RoundManager::RoundManager;
};

}  // namespace kestrel
