#include "game/autopilot/results/MatchResultsRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

MatchResultsRecorder::MatchResultsRecorder(std::filesystem::path file, MatchFacts facts)
    : file(std::move(file)), facts(std::move(facts)) {}

void MatchResultsRecorder::SceneLoaded(int buildIndex) {
    if (finished) return;
    float now = engine::Engine::Get().GetTime().time;
    if (!matchStart && buildIndex == MapsManager::GetSceneIndexOfMap(GameInfo::Get().map) &&
        GameInfo::Get().map != Map::Result && GameInfo::Get().map != Map::Menu) {
        matchStart = now;
        return;
    }
    if (!matchStart || buildIndex != MapsManager::GetSceneIndexOfMap(Map::Result)) return;
    MatchFacts final = facts;
    final.gameSeconds = now - *matchStart;
    document = MatchResultsDocument::FromResults(final);
    std::string error;
    if (document->WriteTo(file, error)) {
        engine::Log("results written to " + file.string());
    } else {
        engine::LogError(error);
        exitCode = 1;
    }
    finished = true;
}

}  // namespace kestrel
