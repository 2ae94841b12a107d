#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/progression/XPGroup.h"

namespace kestrel {

// The XP table as a data asset ("ranks/xp_table", from content/ranks/xp_table.json).
class XpTable : public engine::Asset {
public:
    static constexpr const char* kPath = "ranks/xp_table";

    std::vector<XPGroup> XPGroupList;

    // None, with one error line saying why, when the text is not a table or a curve decreases.
    static std::shared_ptr<XpTable> Parse(std::string_view json, std::string_view origin);
    // The table shipped with the game.
    static std::string_view BuiltInJson();
};

}  // namespace kestrel
