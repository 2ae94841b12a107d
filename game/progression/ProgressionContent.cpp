/*
 * Parses the built-in XP table and registers it, then the badges; a table that fails to parse is
 * left out while the badges still register.
 */
#include "game/progression/ProgressionContent.h"

#include "engine/core/Resources.h"
#include "game/progression/RankBadges.h"
#include "game/progression/XpTable.h"

namespace kestrel {

void ProgressionContent::Register(engine::Resources& resources) {
    if (auto table = XpTable::Parse(XpTable::BuiltInJson(), "content/ranks/xp_table.json"))
        resources.RegisterAsset(XpTable::kPath, table);
    RankBadges::Register(resources);
}

}  // namespace kestrel
