/*
 * Keeps a property table in which our own writes show at once and outlast older server values.
 * Each key written has one pending mark with its newest request id; Settle lets a server value in
 * only if the key has no mark or the mark's id matches.
 */
#include "rooms/client/WriteThroughTable.h"

#include <algorithm>
#include <utility>

namespace kestrel::rooms {

void WriteThroughTable::Reset(Table table) {
    values = std::move(table);
    pending.clear();
}

WriteThroughTable::Pending* WriteThroughTable::FindPending(const TableKey& key) {
    auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.key == key; });
    return it == pending.end() ? nullptr : &*it;
}

void WriteThroughTable::Store(const TableKey& key, const Value& value) {
    if (value.IsNull()) {
        values.Erase(key);
    } else {
        values.Set(key, value);
    }
}

void WriteThroughTable::WriteOwn(const Table& changes, std::uint32_t requestId) {
    for (const TableEntry& entry : changes) {
        Store(entry.key, entry.value);
        if (Pending* p = FindPending(entry.key)) {
            // After writes 7 and 8 to one key only 8 is kept, so the answer to 7 no longer changes
            // the value.
            p->requestId = requestId;
        } else {
            pending.push_back({entry.key, requestId});
        }
    }
}

bool WriteThroughTable::Settle(const TableKey& key, const Value& value, std::uint32_t ownRequestId) {
    Pending* p = FindPending(key);
    if (p && p->requestId != ownRequestId) return false;  // a newer own write is still on its way
    if (p) std::erase_if(pending, [&](const Pending& q) { return q.key == key; });
    Store(key, value);
    return true;
}

void WriteThroughTable::ApplyServer(const Table& applied, std::uint32_t ownRequestId, Table& changed) {
    changed.Clear();
    for (const TableEntry& entry : applied) {
        Settle(entry.key, entry.value, ownRequestId);
        const Value* now = values.Find(entry.key);
        // A key that is now absent is reported as a null value, so the game learns of removals.
        changed.Set(entry.key, now ? *now : Value());
    }
}

void WriteThroughTable::Rollback(const Table& current, std::uint32_t requestId) {
    if (requestId == 0) return;
    for (const TableEntry& entry : current) Settle(entry.key, entry.value, requestId);
}

// Drops the marks but keeps the values; the next server value for those keys is accepted.
void WriteThroughTable::Forget(std::uint32_t requestId) {
    std::erase_if(pending, [&](const Pending& p) { return p.requestId == requestId; });
}

}  // namespace kestrel::rooms
