#pragma once

#include <cstdint>
#include <vector>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// A property table as this client sees it: the server's values in the server's order, overlaid by
// this client's own writes that the server has not answered yet. Without the overlay a read right
// after a write would see the old value (the master's 1-s tick would write back a stale timer).
class WriteThroughTable {
public:
    const Table& Values() const { return values; }

    // The whole table from a snapshot; forgets pending writes.
    void Reset(Table table);
    // An own write, visible at once; null deletes. requestId names the write's echo.
    void WriteOwn(const Table& changes, std::uint32_t requestId);
    // A write the server applied, in its order. ownRequestId is the request id when it is the echo
    // of one of ours, else 0. A key with a newer own write pending keeps that write; otherwise the
    // applied value wins, also when it differs from what we wrote. Fills changed with each key's
    // value as it now stands (null: absent).
    void ApplyServer(const Table& applied, std::uint32_t ownRequestId, Table& changed);
    // The server refused our write requestId; current holds the refused keys' values there.
    void Rollback(const Table& current, std::uint32_t requestId);

    // The server could not read our write requestId: later server values take over its keys.
    void Forget(std::uint32_t requestId);

    bool HasPending() const { return !pending.empty(); }

private:
    struct Pending {
        TableKey key;
        std::uint32_t requestId;
    };
    Pending* FindPending(const TableKey& key);
    void Store(const TableKey& key, const Value& value);
    // Settles one key against a server value: true when the value was taken.
    bool Settle(const TableKey& key, const Value& value, std::uint32_t ownRequestId);

    Table values;
    std::vector<Pending> pending;
};

}  // namespace kestrel::rooms
