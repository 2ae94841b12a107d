#pragma once

#include <memory>

namespace kestrel::engine {
class Resources;
class Texture;
}  // namespace kestrel::engine

namespace kestrel {

// The nine rank badge pictures, drawn white (the badge view tints them by tier) and registered
// as "ranks/rank1".."ranks/rank9".
class RankBadges {
public:
    static constexpr int kCount = 9;
    static constexpr int kSize = 64;
    static constexpr const char* kPathPrefix = "ranks/rank";

    // Badge `number` (1..9): a shield with (number - 1) % 3 + 1 chevrons and (number - 1) / 3 stars.
    static std::shared_ptr<engine::Texture> Draw(int number);
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
