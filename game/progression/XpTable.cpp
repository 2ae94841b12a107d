/*
 * Turns JSON text into an XP table asset, checking every curve before the asset is created, so one
 * bad curve rejects the whole table.
 */
#include "game/progression/XpTable.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kestrel {

namespace {

struct XpTableFile {
    std::vector<XPGroup> XPGroupList;
};
KESTREL_JSON_RECORD(XpTableFile, XPGroupList)

}  // namespace

std::shared_ptr<XpTable> XpTable::Parse(std::string_view json, std::string_view origin) {
    auto file = engine::FromJson<XpTableFile>(json);
    if (!file) {
        engine::LogError(std::string(origin) + ": not a valid XP table (expected {\"XPGroupList\": [...]})");
        return nullptr;
    }
    for (const XPGroup& group : file->XPGroupList) {
        // Equal neighbours pass: 100, 100, 300 is accepted, while 100, 90 is refused. The rank
        // search climbs until a threshold reaches the total, which relies on this order.
        if (!std::is_sorted(group.XPValueList.begin(), group.XPValueList.end())) {
            engine::LogError(std::string(origin) + ": XP curve \"" + group.GraphName + "\" decreases");
            return nullptr;
        }
    }
    auto table = std::make_shared<XpTable>();
    table->name = "xp_table";
    table->XPGroupList = std::move(file->XPGroupList);
    return table;
}

}  // namespace kestrel
