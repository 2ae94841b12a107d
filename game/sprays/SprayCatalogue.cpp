/*
 * Looks up sprays by id and keeps the loaded ones in a map held by GameContext. A full listing
 * rebuilds that map, while a single lookup tries it first and loads on a miss.
 */
#include "game/sprays/SprayCatalogue.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameContext.h"
#include "game/sprays/SprayIds.h"
#include "game/sprays/SprayInfo.h"
#include "game/sprays/SprayRecordReader.h"

namespace kestrel {

SprayCatalogue::Sprays& SprayCatalogue::Current() { return GameContext::Get().Part<Sprays>(); }

std::vector<std::shared_ptr<SprayInfo>> SprayCatalogue::GetAllSprayInfos() {
    auto all = engine::Engine::Get().GetResources().LoadAll<SprayInfo>(SprayRecordReader::kFolder);
    Sprays& sprays = Current();
    sprays.byId.clear();
    for (const auto& spray : all) sprays.byId[spray->name] = spray;
    return all;
}

std::shared_ptr<SprayInfo> SprayCatalogue::GetSprayInfo(const std::string& sprayId) {
    Sprays& sprays = Current();
    if (auto it = sprays.byId.find(sprayId); it != sprays.byId.end()) return it->second;
    // The id becomes part of a resource path, so a malformed one ends here before any load is
    // tried.
    if (!SprayIds::IsValid(sprayId)) return nullptr;
    auto spray = engine::Engine::Get().GetResources().Load<SprayInfo>(SprayRecordReader::kPrefix + sprayId);
    // Failures are not remembered: the next request for the same id tries the load again.
    if (spray) sprays.byId[sprayId] = spray;
    return spray;
}

}  // namespace kestrel
