/*
 * Turns the parameters of a room creation into RoomOptions, checking shape and size before
 * anything is kept. The scalar options go through ParamReader, whose first check comes before the
 * table and the key list are looked at. The two helpers return a reason on failure and nothing on
 * success.
 */
#include "rooms/service/RoomOptionsReader.h"

#include <algorithm>

#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"
#include "rooms/server/PolicyChecks.h"

namespace kestrel::rooms {
namespace {

std::optional<std::string> ReadProperties(const Value& value, const WritePolicy& policy, Table& out) {
    const Table* props = value.As<Table>();
    if (!props) return "room properties must be a table";
    // Both totals are checked before the entries are walked, which bounds the work of the loop
    // below.
    if (props->Size() > policy.maxKeysPerTable || WireBytesBound(*props) > policy.maxRoomTableBytes) return "room properties too large";
    for (const TableEntry& entry : *props) {
        if (entry.key.IsNumber()) return "room property keys are names";
        if (auto fault = CheckPropertySize(policy, entry)) return fault;
    }
    out = *props;
    return std::nullopt;
}

// Appends to out while checking, so it must start empty; on failure it may hold some keys, which
// is harmless because the caller then drops its local options.
std::optional<std::string> ReadLobbyKeys(const Value& value, const WritePolicy& policy, std::vector<std::string>& out) {
    const Array* keys = value.As<Array>();
    if (!keys || keys->size() > policy.maxLobbyKeys) return "lobby keys must be a short list";
    for (const Value& item : *keys) {
        const auto* key = item.As<std::string>();
        if (!key || key->empty() || key->size() > policy.maxKeyBytes) return "lobby keys must be short names";
        if (std::find(out.begin(), out.end(), *key) != out.end()) return "lobby key repeated";
        out.push_back(*key);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRoomOptions(const Table& params, const WritePolicy& policy, RoomOptions& out) {
    ParamReader reader(params);
    reader.OnlyKeys({param::kMaxPlayers, param::kOpen, param::kVisible, param::kRoomProperties, param::kLobbyKeys});
    RoomOptions options;
    // Options are read only when present, so an absent one keeps the default from RoomOptions
    // instead of counting as an error.
    auto has = [&](std::uint8_t key) { return params.Contains(TableKey(int{key})); };
    if (has(param::kMaxPlayers)) options.maxPlayers = reader.Int32(param::kMaxPlayers, 1, kMaxRoomPlayers);
    if (has(param::kOpen)) options.open = reader.Bool(param::kOpen);
    if (has(param::kVisible)) options.visible = reader.Bool(param::kVisible);
    if (reader.Error()) return reader.Error()->Text();
    if (const Value* props = params.Find(TableKey(int{param::kRoomProperties})))
        if (auto fault = ReadProperties(*props, policy, options.properties)) return fault;
    if (const Value* keys = params.Find(TableKey(int{param::kLobbyKeys})))
        if (auto fault = ReadLobbyKeys(*keys, policy, options.lobbyKeys)) return fault;
    // The caller's options change only here, once each check has passed.
    out = std::move(options);
    return std::nullopt;
}

}  // namespace kestrel::rooms
