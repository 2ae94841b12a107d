#pragma once

#include <vector>

#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// Messages shaped like the ones the game sends most: a transform, a property write, a room list
// and an RPC. The op codes are placeholders until the operations get theirs.
class SampleMessages {
public:
    static Message Transform();
    static Message PropertyTable();
    static Message RoomList();
    static Message Rpc();
    // Every kind of value at least once, nested to the default depth limit.
    static Message EveryValue();
    static std::vector<Message> All();
    // One of each client operation as the game sends it, with the real op codes and keys.
    static std::vector<Message> ClientOperations();
};

}  // namespace kestrel::rooms
