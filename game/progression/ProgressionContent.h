#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// Registers the progression assets: the XP table ("ranks/xp_table") and the rank badges.
class ProgressionContent {
public:
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
