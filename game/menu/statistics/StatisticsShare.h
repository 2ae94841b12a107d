#pragma once

#include <functional>
#include <string>

#include "game/foundation/GameContext.h"
#include "game/services/share/ShareSheet.h"

namespace kestrel {

// Where the statistics screen sends its screenshot and text: the share sheet, unless a test
// installs a sharer of its own.
struct StatisticsShare {
    using Sharer = std::function<void(const std::string& imageName, const std::string& text)>;

    static void Install(Sharer sharer) { Installed().share = std::move(sharer); }
    static void Share(const std::string& imageName, const std::string& text) {
        if (const Sharer& share = Installed().share)
            share(imageName, text);
        else
            ShareSheet::Share(imageName, text);
    }

private:
    struct Slot {
        Sharer share;
    };
    static Slot& Installed() { return GameContext::Get().Part<Slot>(); }
};

}  // namespace kestrel
