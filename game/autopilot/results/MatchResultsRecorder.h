#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "game/autopilot/results/MatchResultsDocument.h"

namespace kestrel {

// Writes the results document when the rules leave a match for the results scene. The game
// seconds count from the match scene's load; map and mode are the ones the match was loaded with.
// For one match the file holds its document; for a series it holds a JSON array of one document
// per match so far, rewritten after each, so a series cut short keeps what it played.
class MatchResultsRecorder final : public engine::EngineService {
public:
    // `series` 0: one match; N > 0: the menu pilot plays N.
    MatchResultsRecorder(std::filesystem::path file, uint32_t seed, int series = 0);

    void SceneLoaded(int buildIndex) override;

    // Every match asked for has its document written (or failed to be).
    bool Finished() const { return static_cast<int>(documents.size()) >= Expected() || exitCode != 0; }
    int Recorded() const { return static_cast<int>(documents.size()); }
    // 0 once written, 1 when the file could not be written.
    int ExitCode() const { return exitCode; }
    const std::vector<MatchResultsDocument>& Documents() const { return documents; }
    const std::optional<MatchResultsDocument> Document() const {
        return documents.empty() ? std::nullopt : std::optional(documents.back());
    }

private:
    int Expected() const { return series > 0 ? series : 1; }
    std::string Text() const;

    std::filesystem::path file;
    uint32_t seed;
    int series;
    std::optional<float> matchStart;
    MatchFacts facts;
    std::vector<MatchResultsDocument> documents;
    int exitCode = 0;
};

}  // namespace kestrel
