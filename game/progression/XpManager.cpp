/*
 * Holds the scene's XP curves and answers threshold lookups by curve name and level. Awake copies
 * the registered table, and the lookups then search that copy.
 */
#include "game/progression/XpManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/XpTable.h"

namespace kestrel {

void XpManager::Awake() {
    // Groups already present win over the asset; if the asset is missing, the list stays empty.
    if (!XPGroupList.empty()) return;
    if (auto table = engine::Engine::Get().GetResources().Load<XpTable>(XpTable::kPath))
        XPGroupList = table->XPGroupList;
}

const XPGroup* XpManager::FindGroup(const std::string& graphName) const {
    // The returned pointer refers into XPGroupList, so changing the list can invalidate it.
    for (const XPGroup& g : XPGroupList)
        if (g.GraphName == graphName) return &g;
    return nullptr;
}

float XpManager::GetXPValue(const std::string& graphName, int level) const {
    const XPGroup* group = FindGroup(graphName);
    if (!group) {
        engine::Log("GraphName is invalid!");
        return -1;
    }
    // Levels count from 1: level 1 reads entry 0, and a three-entry curve accepts levels 1 to 3.
    if (level < 1 || level > static_cast<int>(group->XPValueList.size()))
        throw std::out_of_range("level " + std::to_string(level) + " is outside the XP curve \"" + graphName +
                                "\"");
    return group->XPValueList[level - 1];
}

int XpManager::GetLevelCount(const std::string& graphName) const {
    const XPGroup* group = FindGroup(graphName);
    return group ? static_cast<int>(group->XPValueList.size()) : 0;
}

}  // namespace kestrel
