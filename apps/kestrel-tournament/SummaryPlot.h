#pragma once

#include <string>

#include "apps/kestrel-tournament/TournamentSummary.h"
#include "engine/render/RenderTypes.h"

namespace kestrel::tournament {

// The summary as a picture: one bar per map split into CT wins, T wins and level matches, with
// the rates and the mean length written beside it, and the same bar for all matches at the foot.
class SummaryPlot {
public:
    static constexpr int kWidth = 1000;

    static engine::PixelImage Draw(const TournamentSummary& summary);
    // False with a line naming the file when it cannot be written.
    static bool Write(const TournamentSummary& summary, const std::string& path, std::string& error);
};

}  // namespace kestrel::tournament
