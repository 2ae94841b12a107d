#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The statistics screen: the player card, two charts, the ratio cards, the favourites and the
// plain counters.
class StatisticsScreenTemplates {
public:
    static void AddStatistics(engine::GameObject& canvas);
};

}  // namespace kestrel
