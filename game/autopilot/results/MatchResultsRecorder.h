#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/EngineService.h"
#include "game/autopilot/results/MatchResultsDocument.h"

namespace kestrel {

// Writes the results document when the rules leave the match for the results scene. The game
// seconds count from the match scene's load.
class MatchResultsRecorder final : public engine::EngineService {
public:
    // `facts.gameSeconds` is filled in at the end.
    MatchResultsRecorder(std::filesystem::path file, MatchFacts facts);

    void SceneLoaded(int buildIndex) override;

    bool Finished() const { return finished; }
    // 0 once written, 1 when the file could not be written.
    int ExitCode() const { return exitCode; }
    const std::optional<MatchResultsDocument>& Document() const { return document; }

private:
    std::filesystem::path file;
    MatchFacts facts;
    std::optional<float> matchStart;
    std::optional<MatchResultsDocument> document;
    bool finished = false;
    int exitCode = 0;
};

}  // namespace kestrel
