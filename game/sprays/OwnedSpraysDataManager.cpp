/*
 * Keeps the list of owned sprays in memory as a part of GameContext and mirrors it as JSON text in
 * the key-value store. Reads go through ParseOwnedSprays, which fills the list from the store
 * while it is empty. The two methods that change the stock parse first, edit the list in place,
 * save it whole and then tell the listeners. The class holds no state of its own, so all calls
 * share that one list.
 */
#include "game/sprays/OwnedSpraysDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/Util.h"
#include "game/profile/PrefsManager.h"
#include "game/sprays/IOnOwnedSprayCountChange.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

namespace {

// The records of the stored text, and why any of it was left out.
std::vector<OwnedSprayData> ReadStock(const std::string& text, std::vector<std::string>& problems) {
    std::vector<OwnedSprayData> records;
    std::string reason;
    auto json = engine::ContentJson::Parse<engine::Json>(text, reason);
    if (!json) {
        problems.push_back("not JSON (" + reason + ")");
        return records;
    }
    // When the value is not an object, `data` is only a placeholder: the next test stops at
    // is_object before it looks at the iterator.
    auto data = json->is_object() ? json->find("data") : json->end();
    if (!json->is_object() || data == json->end() || !data->is_array()) {
        problems.push_back("no \"data\" list");
        return records;
    }
    for (size_t i = 0; i < data->size(); ++i) {
        auto record = engine::FromJsonValue<OwnedSprayData>((*data)[i]);
        // Every record in memory has a count of at least 1; RemoveOwnedSprayInfo keeps to the same
        // rule by erasing a record that reaches 0.
        if (!record || record->sprayId.empty() || record->count < 1) {
            problems.push_back("/data/" + std::to_string(i) + ": not a spray and a count of at least 1");
            continue;
        }
        // Find returns the first match only, so an id must occur once. Entries of 2 and 3 for the
        // same id become one record of 5, at the place of the first.
        auto same = std::find_if(records.begin(), records.end(),
                                 [&](const OwnedSprayData& r) { return r.sprayId == record->sprayId; });
        if (same != records.end())
            same->count += record->count;
        else
            records.push_back(*record);
    }
    return records;
}

// Called after the save, so a listener that reads the stock back already finds the new count.
void Announce(const OwnedSprayData& data) {
    Util::Raise<IOnOwnedSprayCountChange>([&](IOnOwnedSprayCountChange& l) { l.OnOwnedSprayCountChange(data); });
}

}  // namespace

OwnedSpraysDataManager::Stock& OwnedSpraysDataManager::Current() { return GameContext::Get().Part<Stock>(); }

// Searches memory only, so callers parse first. The pointer leads into the vector and is good only
// until a record is added or erased.
OwnedSprayData* OwnedSpraysDataManager::Find(const std::string& sprayId) {
    auto& records = Current().records;
    auto it = std::find_if(records.begin(), records.end(), [&](const OwnedSprayData& r) { return r.sprayId == sprayId; });
    return it == records.end() ? nullptr : &*it;
}

void OwnedSpraysDataManager::ParseOwnedSprays() {
    Stock& stock = Current();
    // An empty list also stands for "not read yet", so while the player owns nothing each call
    // looks in the store again.
    if (!stock.records.empty()) return;
    engine::KeyValueStore& store = PrefsManager::Store();
    const std::string text = store.GetString(kPrefOwnedSprays, "");
    if (text.empty()) return;
    std::vector<std::string> problems;
    stock.records = ReadStock(text, problems);
    if (problems.empty()) return;
    // Whatever could not be read stays in the store, out of the way of the next save.
    if (store.GetString(kPrefUnreadable, "") != text) {
        // Text that yields no records is parsed again at the next call; the comparison above keeps
        // its error lines from repeating.
        store.SetString(kPrefUnreadable, text);
        for (const std::string& problem : problems)
            engine::LogError(std::string(kPrefOwnedSprays) + ": " + problem + "; the stored text is kept as " +
                             kPrefUnreadable);
    }
}

// Writes the list as it stands. Calling this before ParseOwnedSprays would replace the stored
// stock with an empty one.
void OwnedSpraysDataManager::SaveOwnedSprays() {
    OwnedSprayDataSerializableHolder holder{Current().records};
    PrefsManager::Store().SetString(kPrefOwnedSprays, engine::ToJson(holder));
}

// Callers get a copy, so editing it changes neither the list nor the store.
std::vector<OwnedSprayData> OwnedSpraysDataManager::GetOwnedSprays() {
    ParseOwnedSprays();
    return Current().records;
}

std::optional<OwnedSprayData> OwnedSpraysDataManager::GetOwnedSprayData(const std::string& sprayId) {
    ParseOwnedSprays();
    if (OwnedSprayData* record = Find(sprayId)) return *record;
    return std::nullopt;
}

int OwnedSpraysDataManager::GetOwnedCount() {
    int total = 0;
    for (const OwnedSprayData& r : GetOwnedSprays()) total += r.count;
    return total;
}

void OwnedSpraysDataManager::AppendOwnedSprayInfo(const SprayInfo& spray) {
    ParseOwnedSprays();
    OwnedSprayData* record = Find(spray.name);
    if (record)
        ++record->count;
    else
        Current().records.push_back({spray.name, 1});
    // `record` is still valid here, because its branch adds nothing to the vector; otherwise the
    // new record is the last one. The copy keeps the announced value independent of what listeners
    // do to the list.
    OwnedSprayData changed = record ? *record : Current().records.back();
    SaveOwnedSprays();
    Announce(changed);
}

bool OwnedSpraysDataManager::RemoveOwnedSprayInfo(const SprayInfo& spray) {
    ParseOwnedSprays();
    OwnedSprayData* record = Find(spray.name);
    if (!record) {
        engine::LogWarning("sprays: " + spray.name + " is not owned; nothing removed");
        return false;
    }
    // Works on a copy so the new count can be announced even when the record is erased: removing
    // the last one announces the id with count 0.
    OwnedSprayData changed = *record;
    --changed.count;
    auto& records = Current().records;
    // The records lie in one block, so the distance from data() is the index to erase. `record`
    // must not be used after that.
    if (changed.count <= 0)
        records.erase(records.begin() + (record - records.data()));
    else
        record->count = changed.count;
    SaveOwnedSprays();
    Announce(changed);
    return true;
}

}  // namespace kestrel
