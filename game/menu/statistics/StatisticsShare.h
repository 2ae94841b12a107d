#pragma once

#include <functional>
#include <string>

#include "game/foundation/GameContext.h"

namespace kestrel {

// Where the statistics screen sends its screenshot and text. The platform's share sheet installs
// itself here when it arrives; until then a share goes nowhere.
struct StatisticsShare {
    using Sharer = std::function<void(const std::string& imageName, const std::string& text)>;

    static void Install(Sharer sharer) { Installed().share = std::move(sharer); }
    static void Share(const std::string& imageName, const std::string& text) {
        if (const Sharer& share = Installed().share) share(imageName, text);
    }

private:
    struct Slot {
        Sharer share;
    };
    static Slot& Installed() { return GameContext::Get().Part<Slot>(); }
};

}  // namespace kestrel
