#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The main screen's daily streak: the tasks panel under the wallet and the seven-day bar under
// the player card.
class DailyStreakTemplates {
public:
    static void AddDailyStreak(engine::GameObject& content);
};

}  // namespace kestrel
