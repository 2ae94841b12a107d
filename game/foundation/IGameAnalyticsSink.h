#pragma once

#include "game/foundation/GameStartReport.h"

namespace kestrel {

// Receives the match events that `GameAnalytics` forwards.
class IGameAnalyticsSink {
public:
    virtual ~IGameAnalyticsSink() = default;
    virtual void LogGameStart(const GameStartReport& report) = 0;
    // "Game/Bomb planted" and "Game/Bomb defused", with the match's mode, map and online flag.
    virtual void LogBombPlanted() {}
    virtual void LogBombDefused() {}
};

}  // namespace kestrel
