#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

struct PlayerData;
class KillInfoItem;
class WeaponInfo;

// The kill feed: one line per death, in the teams' colours, with the weapon between the names,
// gone after 2 s.
class KillsListManager : public SceneSingleton<KillsListManager>, public IKillFeedView {
public:
    static constexpr float kLineLifetime = 2;
    // Lines shown at once; a new one beyond them takes the oldest away, so the feed never grows
    // past its place into the bomb notice below it.
    static constexpr int kMaxLines = 3;
    static constexpr const char* kLineTemplate = "ui/killInfoItem";

    std::string killsTextPrefab = kLineTemplate;

    // With the weapon the killer holds now: the feed hears of a death inside the hit that caused
    // it. None when the line could not be made (no template).
    KillInfoItem* AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot);
    // `weapon` may be none (the bomb, a fall): the line then shows no weapon.
    KillInfoItem* AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot,
                          const std::shared_ptr<WeaponInfo>& weapon);
    // The registered feed shows the line; a duplicate that removed itself does not.
    void AddKillInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) override {
        if (get() == this) AddInfo(killer, killed, headshot);
    }

    // The weapon in the hands of the participant's live body; none without one.
    static std::shared_ptr<WeaponInfo> HeldWeapon(int actorId);
    // The light silhouette of the weapon's picture, made once per weapon; none without a picture.
    const std::shared_ptr<engine::Sprite>& PictureOf(const WeaponInfo& weapon);

private:
    void DropOldestLines(int keep);
    std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;
};

}  // namespace kestrel
