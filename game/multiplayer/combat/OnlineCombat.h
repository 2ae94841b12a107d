#pragma once

namespace kestrel::rooms {
class RoomClient;
}

namespace kestrel {

// Puts combat's and the bomb's network seams of this game on a room client; they act only while
// the match is online (GameInfo::isMp). Uninstall before the client goes.
class OnlineCombat {
public:
    static void Install(rooms::RoomClient& client);
    static void Uninstall();
};

}  // namespace kestrel
