#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// Who may write a property key, beyond the size limits every write meets.
enum class KeyWriters : std::uint8_t {
    Anyone,
    CreationOnly,  // set by the room's options, never written afterwards
    MasterOnly,
    WinCount,      // master only, one win per round (until the next "rndend" false)
    BombPlant,     // master any; others a site while none is planted, from a T player
    BombDefuse,    // master any; others true while a bomb is planted, from a CT player
    OwnerOnly,
    GunGameLevel,  // owner only, at most kills / 3 + 1
    KillCount,     // owner 0; others + 1 after their own death report naming that killer
    DeathFlag,     // owner any; others false only while the owner's body lives
};

enum class ValueKind : std::uint8_t { Any, Int32, Bool };

struct KeyRule {
    std::string key;
    KeyWriters writers = KeyWriters::Anyone;
    ValueKind kind = ValueKind::Any;
    bool ranged = false;  // Int32 within min..max
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// Checks a raised call must pass besides its argument types.
enum class CallCheck : std::uint8_t {
    None,
    MasterOnly,
    DeathReport,  // killed = sender, killer an actor of the room or -1
    Damage,       // shooter the sender or -1, damage 1..500
    OwnerOnly,    // on the sender's own object
    SprayShare,   // owner only, first argument the sender
};

struct CallRule {
    std::string method;
    CallCheck check = CallCheck::None;
    std::vector<ValueType> args;  // exact types, in order
};

// The game's enumerations as the keys carry them.
struct GameValues {
    std::int32_t teamCT = 0;
    std::int32_t teamT = 1;
    std::int32_t plantA = 0;
    std::int32_t plantB = 1;
    std::int32_t plantNone = 2;
};

// What the server lets members write: the key table, the call rules and the object rules. The
// size limits and ownership checks hold even when enabled is false; the tables then do not.
struct WritePolicy {
    bool enabled = true;
    std::vector<KeyRule> roomKeys = DefaultRoomKeys();
    std::vector<KeyRule> playerKeys = DefaultPlayerKeys();
    std::vector<CallRule> calls = DefaultCalls();
    bool unlistedKeys = true;   // keys outside the tables: any member, within the size limits
    bool unlistedCalls = true;  // methods outside the table: relayed, within the size limits
    std::vector<std::string> templates = {"player_mp"};
    std::size_t maxObjectsPerActor = 2;
    float maxCoordinate = 100000.0f;
    std::size_t maxPropertyStringBytes = 256;
    std::size_t maxKeyBytes = 32;
    std::size_t maxKeysPerTable = 64;
    // A whole table's size on the wire, so a snapshot of a full room stays one message.
    std::size_t maxRoomTableBytes = 1024;
    std::size_t maxPlayerTableBytes = 384;
    std::size_t maxLobbyKeys = 8;
    std::size_t maxMethodBytes = 64;
    std::size_t maxCallArgs = 8;
    std::size_t maxCallBytes = 4 * 1024;
    std::size_t maxBufferedCalls = 32;
    GameValues game;

    static std::vector<KeyRule> DefaultRoomKeys();
    static std::vector<KeyRule> DefaultPlayerKeys();
    static std::vector<CallRule> DefaultCalls();
};

const char* KeyWritersName(KeyWriters writers);
const char* CallCheckName(CallCheck check);

}  // namespace kestrel::rooms
