/*
 * Times each match between two scene loads and turns its end into a document. A match scene sets
 * matchStart and the facts; the results scene completes them, appends a document and rewrites the
 * whole file.
 */
#include "game/autopilot/results/MatchResultsRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

MatchResultsRecorder::MatchResultsRecorder(std::filesystem::path file, uint32_t seed, int series)
    : file(std::move(file)), seed(seed), series(series) {}

void MatchResultsRecorder::SceneLoaded(int buildIndex) {
    if (Finished()) return;
    const GameInfo& game = GameInfo::Get();
    float now = engine::Engine::Get().GetTime().time;
    // Map, scene and mode must all agree before the clock starts. Another match scene before any
    // results starts it afresh.
    bool matchScene = game.map != Map::Result && game.map != Map::Menu &&
                      buildIndex == MapsManager::GetSceneIndexOfMap(game.map) &&
                      MapsManager::GetMapGameMode(game.map) == game.gameMode;
    if (matchScene) {
        matchStart = now;
        facts = MatchFacts{MapsManager::GetMapId(game.map), game.gameMode, seed, 0, game.isMp};
        return;
    }
    if (!matchStart || buildIndex != MapsManager::GetSceneIndexOfMap(Map::Result)) return;
    facts.gameSeconds = now - *matchStart;
    // With the start cleared, loading the results scene again does not record the match twice.
    matchStart.reset();
    documents.push_back(MatchResultsDocument::FromResults(facts));
    if (std::string error; MatchResultsDocument::WriteText(file, Text(), error)) {
        engine::Log("results written to " + file.string());
    } else {
        engine::LogError(error);
        // This also makes Finished true, so a series records nothing more after a failed write.
        exitCode = 1;
    }
}

std::string MatchResultsRecorder::Text() const {
    // back() needs a document, which SceneLoaded appends before it calls this. A series of 1 still
    // gives an array.
    if (series == 0) return documents.back().Text();
    std::string text = "[\n";
    for (size_t i = 0; i < documents.size(); ++i) {
        std::string one = documents[i].Text();
        one.pop_back();  // its newline
        text += one + (i + 1 < documents.size() ? ",\n" : "\n");
    }
    return text + "]\n";
}

}  // namespace kestrel
