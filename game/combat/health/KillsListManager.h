#pragma once

#include <string>

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

struct PlayerData;
class KillInfoItem;

// The kill feed: one line per death, in the teams' colours, gone after 2 s.
class KillsListManager : public SceneSingleton<KillsListManager> {
public:
    static constexpr float kLineLifetime = 2;
    static constexpr const char* kLineTemplate = "ui/killInfoItem";

    std::string killsTextPrefab = kLineTemplate;

    // None when the line could not be made (no template).
    KillInfoItem* AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot);
};

}  // namespace kestrel
