#pragma once

#include <string>

#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

struct PlayerData;
class KillInfoItem;

// The kill feed: one line per death, in the teams' colours, gone after 2 s.
class KillsListManager : public SceneSingleton<KillsListManager>, public IKillFeedView {
public:
    static constexpr float kLineLifetime = 2;
    static constexpr const char* kLineTemplate = "ui/killInfoItem";

    std::string killsTextPrefab = kLineTemplate;

    // None when the line could not be made (no template).
    KillInfoItem* AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot);
    // The registered feed shows the line; a duplicate that removed itself does not.
    void AddKillInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) override {
        if (get() == this) AddInfo(killer, killed, headshot);
    }
};

}  // namespace kestrel
