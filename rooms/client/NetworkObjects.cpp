/*
 * Keeps one map from network id to object for everything networked in the room, and decides who
 * may add, move or remove an entry. Created objects pass through Adopt, which stores them before
 * their creation hook runs; scene objects are entered as bare pointers and stay the game's.
 * Destroy takes an entry out of the map, runs the hook and parks the object in the graveyard,
 * where it lives until Collect.
 */
#include "rooms/client/NetworkObjects.h"

#include <utility>

namespace kestrel::rooms {
namespace {

constexpr std::int32_t kLastSerial = 0xFFFF;
// Cannot match a real owner: created objects have an owner above 0.
constexpr std::int32_t kAnyOwner = -1;

}  // namespace

// The entry is in the map before announce and the hook run, so both can find the object by its id.
// If the hook destroys it, raw still points to live memory in the graveyard until Collect.
NetworkObject* NetworkObjects::Adopt(std::unique_ptr<NetworkObject> object, const NetworkIdentity& identity,
                                     const std::function<void(const NetworkIdentity&)>* announce) {
    NetworkObject* raw = object.get();
    raw->identity = identity;
    Entry& entry = entries[identity.netId];
    entry.object = raw;
    entry.owned = std::move(object);
    if (announce) (*announce)(identity);
    raw->OnNetworkCreated();
    return raw;
}

NetworkObject* NetworkObjects::CreateOwn(std::int32_t actor, const std::string& templateName, Vec3 position, Quat rotation,
                                         const std::function<void(const NetworkIdentity&)>& announce) {
    // Serials run from 1 to 0xFFFF; once nextSerial reaches 0x10000 nothing more is created until
    // ResetSerials.
    if (!factory || actor <= 0 || actor > 0xFFFF || nextSerial > kLastSerial) return nullptr;
    auto object = factory->Make(templateName, position, rotation);
    if (!object) return nullptr;
    // Taken only after Make succeeded, so an unknown template uses up no serial.
    const std::int32_t netId = MakeNetId(actor, nextSerial++);
    return Adopt(std::move(object), {netId, actor, true}, &announce);
}

NetworkObject* NetworkObjects::CreateRemote(std::int32_t netId, std::int32_t owner, const std::string& templateName, Vec3 position,
                                            Quat rotation) {
    // The owner bits in the id must agree with the stated owner, so a member's copy cannot land in
    // another member's range.
    if (!factory || owner <= 0 || NetIdOwner(netId) != owner || entries.contains(netId)) return nullptr;
    auto object = factory->Make(templateName, position, rotation);
    if (!object) return nullptr;
    return Adopt(std::move(object), {netId, owner, false}, nullptr);
}

bool NetworkObjects::RegisterScene(std::int32_t netId, NetworkObject& object) {
    if (!IsSceneNetId(netId) || netId == 0 || entries.contains(netId)) return false;
    object.identity = {netId, 0, false};
    entries[netId].object = &object;
    return true;
}

void NetworkObjects::UnregisterScene(std::int32_t netId) {
    // No hook runs here, and the object itself is left to the game.
    if (IsSceneNetId(netId)) entries.erase(netId);
}

NetworkObject* NetworkObjects::Find(std::int32_t netId) const {
    auto it = entries.find(netId);
    return it == entries.end() ? nullptr : it->second.object;
}

bool NetworkObjects::Destroy(std::int32_t netId) {
    auto it = entries.find(netId);
    if (it == entries.end() || !it->second.owned) return false;
    // Ownership moves out before the erase, which would otherwise free the object. With the entry
    // gone first, the hook no longer finds the id, and destroying it again from there returns
    // false.
    std::unique_ptr<NetworkObject> object = std::move(it->second.owned);
    entries.erase(it);
    object->OnNetworkDestroyed();
    graveyard.push_back(std::move(object));
    return true;
}

void NetworkObjects::DestroyOwnedBy(std::int32_t owner) {
    // Ids first: a destroy hook may create or destroy others.
    std::vector<std::int32_t> doomed;
    for (const auto& [netId, entry] : entries) {
        if (entry.owned && (owner == kAnyOwner || entry.object->Identity().owner == owner)) doomed.push_back(netId);
    }
    // An id that an earlier hook already destroyed just makes Destroy return false.
    for (std::int32_t netId : doomed) Destroy(netId);
}

void NetworkObjects::DestroyAll() {
    DestroyOwnedBy(kAnyOwner);
}

bool NetworkObjects::OfferTransform(std::int32_t netId, std::int32_t sender, const TransformSample& sample) {
    auto it = entries.find(netId);
    if (it == entries.end() || it->second.object->Identity().owner != sender) return false;
    Entry& entry = it->second;
    // Equal times replace the sample: after one at 500 ms, 480 is dropped and another 500 is kept.
    if (entry.hasTransform && sample.timeMs < entry.transform.timeMs) return false;
    entry.hasTransform = true;
    entry.transform = sample;
    return true;
}

// The pointer leads into the map entry: a later sample overwrites what it shows, and removing the
// object ends its life.
const TransformSample* NetworkObjects::LatestTransform(std::int32_t netId) const {
    auto it = entries.find(netId);
    return it == entries.end() || !it->second.hasTransform ? nullptr : &it->second.transform;
}

}  // namespace kestrel::rooms
