#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/XPGroup.h"

namespace kestrel {

// The scene's XP threshold table, read from the "ranks/xp_table" asset on creation.
class XpManager : public engine::Behaviour {
public:
    // Before the holder on the same object asks for thresholds.
    static constexpr int kExecutionOrder = -10;

    void Awake() override;

    // XPValueList[level - 1] of the first group named `graphName`; -1 (and the line
    // "GraphName is invalid!") when there is none. A level outside the list throws.
    float GetXPValue(const std::string& graphName, int level) const;
    // Entries of the group, 0 when there is none.
    int GetLevelCount(const std::string& graphName) const;

    std::vector<XPGroup> XPGroupList;

private:
    const XPGroup* FindGroup(const std::string& graphName) const;
};

}  // namespace kestrel
