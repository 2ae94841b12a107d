/*
 * Checks a content folder in one pass and reports to a stream. RunContentCheck goes through the
 * map library's errors, the playable maps, the weapon records, the sprays and the state graph,
 * printing the findings of each stage and adding them to the total it returns. CheckScene and
 * CheckWeaponRecords each need an engine of their own and give back a finding instead of running
 * when one already exists.
 */
#include "game/world/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/StateGraph.h"
#include "game/catalogue/MapsManager.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"
#include "game/world/MapLibrary.h"
#include "game/world/MapNavigation.h"
#include "game/world/MapSceneLoader.h"
#include "game/world/MapValidator.h"
#include "game/world/SprayContentCheck.h"
#include "game/world/UniformContrast.h"

namespace kestrel::world {

namespace {

std::vector<std::string> CheckScene(const MapDefinition& map, std::shared_ptr<engine::NavMesh> navMesh) {
    if (engine::Engine::Exists()) return {"scene: not built (an engine is already running)"};
    // A local engine is destroyed on return, which lets the check of the next map pass the Exists
    // test and start from a fresh one.
    engine::Engine engine;
    engine::CoroutineService::Install(engine);  // patrol points keep timed loops
    // The scene builder captures `map` and `navMesh` by reference; that holds because the engine
    // is a local and goes before they do. `navMesh` is null when the mesh could not be built.
    engine.RegisterScene(0, map.id, [&](engine::Scene&) { MapSceneLoader::LoadMatch(map, navMesh); });
    engine.LoadSceneNow(0);
    engine.Step(1.f / 60.f);  // first frames run: points learn whether they lie near a bomb
    return MapValidator::ValidateScene(*engine.ActiveScene());
}

// Every weapon record, read and checked exactly as the game's loader does, against the
// animation controllers of the same content folder. One finding per broken record.
std::vector<std::string> CheckWeaponRecords(const std::filesystem::path& contentDir) {
    std::vector<std::string> findings;
    if (engine::Engine::Exists()) return {"weapon records: not checked (an engine is already running)"};
    engine::Engine engine;
    // The controllers have to be registered before the first record is read, since the records are
    // checked against them.
    engine::AnimationContentLoader::Register(engine.GetResources(), contentDir / "anim");
    // A failed record adds its error and the loop goes on, so one run names all the broken
    // records.
    for (const auto& id : WeaponIds::ids) {
        std::string error;
        if (!WeaponRecordReader::Load(contentDir / "weapons" / "info" / (id + ".json"), engine.GetResources(), error))
            findings.push_back(error);
    }
    return findings;
}

}  // namespace

// No stage stops a later one: a broken map or record is counted and the rest is still checked, so
// a single run gives the whole list.
int RunContentCheck(const std::string& contentDir, const std::string& cacheDir, std::ostream& out) {
    auto mapsDir = std::filesystem::path(contentDir) / "maps";
    out << "content check: " << mapsDir.string() << "\n";
    MapLibrary library = MapLibrary::LoadFolder(mapsDir);
    int problems = 0;
    for (const auto& e : library.Errors()) {
        out << e << "\n";
        ++problems;
    }
    for (Map m : MapsManager::GetAllMapsToPlay()) {
        std::string id = MapsManager::GetMapId(m);
        const MapDefinition* map = library.Find(id);
        if (!map) {
            out << id << ": missing or unreadable (" << (mapsDir / (id + ".json")).string() << ")\n";
            ++problems;
            // Without a definition there is nothing for the map checks to work on, so the missing
            // map counts as one problem and the next map follows.
            continue;
        }
        // The playability, contrast, path and scene checks all add to this one list, so "ok" is
        // printed only when none of them found anything.
        std::vector<std::string> findings = MapValidator::ValidatePlayable(*map);
        auto contrastFindings = CheckUniformContrast(*map);
        findings.insert(findings.end(), contrastFindings.begin(), contrastFindings.end());
        std::string navError;
        auto navMesh = MapNavigation::Load(*map, cacheDir, &navError);
        // The path check needs a mesh. Without one the failure itself becomes a finding, and the
        // scene check below still runs.
        if (navMesh) {
            auto pathFindings = MapValidator::ValidatePaths(*map, *navMesh);
            findings.insert(findings.end(), pathFindings.begin(), pathFindings.end());
        } else {
            findings.push_back("navigation: the mesh cannot be built (" + navError + ")");
        }
        auto sceneFindings = CheckScene(*map, navMesh);
        findings.insert(findings.end(), sceneFindings.begin(), sceneFindings.end());
        for (const auto& f : findings) out << id << ": " << f << "\n";
        if (findings.empty()) out << id << ": ok\n";
        problems += static_cast<int>(findings.size());
    }
    // The remaining checks cover the folder as a whole, so their lines carry no map id in front.
    auto weaponFindings = CheckWeaponRecords(contentDir);
    for (const auto& f : weaponFindings) out << f << "\n";
    if (weaponFindings.empty()) out << "weapon records: ok\n";
    problems += static_cast<int>(weaponFindings.size());
    auto sprayFindings = CheckSprays(contentDir);
    for (const auto& f : sprayFindings) out << f << "\n";
    if (sprayFindings.empty()) out << "sprays: ok\n";
    problems += static_cast<int>(sprayFindings.size());
    auto graphFile = std::filesystem::path(contentDir) / StateGraph::kFile;
    StateGraph graph = StateGraph::Load(graphFile, graphFile.string());
    for (const auto& e : graph.errors) out << e << "\n";
    if (graph.errors.empty()) out << StateGraph::kFile << ": ok\n";
    problems += static_cast<int>(graph.errors.size());
    // The total counts findings, not files: two findings on one map and one broken weapon record
    // print "3 problems" and return 3.
    out << "content check: " << (problems == 0 ? "all content sound" : std::to_string(problems) + " problems") << "\n";
    return problems;
}

}  // namespace kestrel::world
