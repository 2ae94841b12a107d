#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/client/NetworkObject.h"

namespace kestrel::rooms {

// The newest pose received for an object; interpolating between them is the game's.
struct TransformSample {
    std::int32_t timeMs = 0;  // the owner's clock
    Vec3 position;
    Quat rotation;
};

// The room's networked objects on this client: our own, the others' copies and the scene's
// identities, with the newest transform of each. Destroyed objects are kept until Collect, so a
// handler that destroys its own object returns into memory that is still there.
class NetworkObjects {
public:
    void SetFactory(NetworkObjectFactory* factory) { this->factory = factory; }
    // A new room: our serials start again (our actor number is new).
    void ResetSerials() { nextSerial = 1; }

    // Ours, with the next identity of our range; null without a factory, for an unknown template
    // or when the range is used up. announce runs between setting the identity and the creation
    // hook, so the creation is on the wire before anything the hook sends.
    NetworkObject* CreateOwn(std::int32_t actor, const std::string& templateName, Vec3 position, Quat rotation,
                             const std::function<void(const NetworkIdentity&)>& announce);
    // Another member's copy; null when the identity is taken or not in the owner's range.
    NetworkObject* CreateRemote(std::int32_t netId, std::int32_t owner, const std::string& templateName, Vec3 position, Quat rotation);
    // The game's scene objects; false for an identity with owner bits or one already taken.
    bool RegisterScene(std::int32_t netId, NetworkObject& object);
    void UnregisterScene(std::int32_t netId);

    NetworkObject* Find(std::int32_t netId) const;
    // Runs the destroy hook and forgets the object; false when unknown or a scene identity.
    bool Destroy(std::int32_t netId);
    void DestroyOwnedBy(std::int32_t owner);
    // Every object but the scene's (our own leave or disconnect).
    void DestroyAll();
    // Frees what was destroyed.
    void Collect() { graveyard.clear(); }

    // Kept when the object is known, the sender owns it and it is not older than the last one.
    bool OfferTransform(std::int32_t netId, std::int32_t sender, const TransformSample& sample);
    const TransformSample* LatestTransform(std::int32_t netId) const;

    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        NetworkObject* object = nullptr;
        std::unique_ptr<NetworkObject> owned;  // empty for scene objects, which the game owns
        bool hasTransform = false;
        TransformSample transform;
    };
    NetworkObject* Adopt(std::unique_ptr<NetworkObject> object, const NetworkIdentity& identity,
                         const std::function<void(const NetworkIdentity&)>* announce);

    NetworkObjectFactory* factory = nullptr;
    std::unordered_map<std::int32_t, Entry> entries;
    std::vector<std::unique_ptr<NetworkObject>> graveyard;
    std::int32_t nextSerial = 1;
};

}  // namespace kestrel::rooms
