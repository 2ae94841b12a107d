#pragma once

namespace kestrel {

// The cases the streak earned and the player has not opened yet.
class DailyStreakCasesManager {
public:
    static constexpr const char* kCasesToOpen = "daily_streak_cases_to_open";

    static int GetCasesCount();
    static void IncreaseCases();
    // Never below 0.
    static void DecreaseCases();
};

}  // namespace kestrel
