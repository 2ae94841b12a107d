#pragma once

#include <cstdint>
#include <deque>

#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// The game's side of scene following: it loads the scene and says when the new one has run its
// first frame (RoomClient::ReportSceneStarted).
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(std::int32_t sceneIndex) = 0;
};

// The room's scene as the server set it, the one this client has loaded, and the hold between:
// from a scene change until the new scene's first frame, room events wait here (the master's
// first call goes to an object that exists only then).
class SceneSync {
public:
    static constexpr std::int32_t kNone = -1;

    void SetFollow(bool on) { follow = on; }
    bool Follows() const { return follow; }
    // The room's scene from the snapshot or a SceneChange.
    void SetRoomScene(std::int32_t index, std::int32_t seq);
    std::int32_t RoomSceneIndex() const { return roomIndex; }
    std::int32_t RoomSceneSeq() const { return roomSeq; }

    // Following and the room's scene is neither loaded nor loading.
    bool NeedsLoad() const;
    // Starts holding for the room's scene; its index.
    std::int32_t BeginLoad();
    void Started();
    bool Holding() const { return holding; }
    // Loading a scene that is current, loading or already asked for does nothing.
    bool IsCurrentOrLoading(std::int32_t index) const;
    void NoteRequested(std::int32_t index) { requested = index; }

    void Hold(Message message) { held.push_back(std::move(message)); }
    bool HasHeld() const { return !held.empty(); }
    Message TakeHeld();

    // Out of the room: nothing is loading for it and nothing waits.
    void LeaveRoom();

private:
    bool follow = false;
    bool holding = false;
    std::int32_t roomIndex = kNone;
    std::int32_t roomSeq = 0;
    std::int32_t loadedIndex = kNone;
    std::int32_t loadingIndex = kNone;
    std::int32_t requested = kNone;
    std::deque<Message> held;
};

}  // namespace kestrel::rooms
