#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/sprays/OwnedSprayData.h"

namespace kestrel {

class SprayInfo;

// The player's stock of sprays in the store, as JSON under "pref_owned_sprays": read on first use,
// kept in memory, written whole after every change; every change is announced to
// IOnOwnedSprayCountChange. Stored text that does not read is set aside under
// "pref_owned_sprays_unreadable" (with one error line) before anything overwrites it, and a
// broken entry is skipped with its own error line while the others are kept.
class OwnedSpraysDataManager {
public:
    static constexpr const char* kPrefOwnedSprays = "pref_owned_sprays";
    static constexpr const char* kPrefUnreadable = "pref_owned_sprays_unreadable";

    static void ParseOwnedSprays();
    static void SaveOwnedSprays();
    // In stock order (the order sprays were first added).
    static std::vector<OwnedSprayData> GetOwnedSprays();
    static std::optional<OwnedSprayData> GetOwnedSprayData(const std::string& sprayId);
    // The sum of every count.
    static int GetOwnedCount();
    static void AppendOwnedSprayInfo(const SprayInfo& spray);
    // False (and nothing changes) when the spray is not owned.
    static bool RemoveOwnedSprayInfo(const SprayInfo& spray);

private:
    struct Stock {
        std::vector<OwnedSprayData> records;
    };
    static Stock& Current();
    static OwnedSprayData* Find(const std::string& sprayId);
};

}  // namespace kestrel
