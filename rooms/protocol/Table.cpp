/*
 * Keeps entries in one vector and finds keys by scanning it from the front. Set keeps keys unique
 * by searching first, while Append leaves that to its caller. Pointers and references handed out
 * lead into the vector, so adding or erasing entries can invalidate them.
 */
#include "rooms/protocol/Table.h"

#include <algorithm>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// Defaulted here because the header only declares TableEntry, and the vector needs the complete
// type to copy or destroy it.
Table::Table() = default;
Table::~Table() = default;
Table::Table(const Table& other) = default;
Table::Table(Table&& other) noexcept = default;
Table& Table::operator=(const Table& other) = default;
Table& Table::operator=(Table&& other) noexcept = default;

void Table::Set(TableKey key, Value value) {
    // A replaced value keeps its old place, so the order of encoding does not change.
    if (Value* found = Find(key)) {
        *found = std::move(value);
        return;
    }
    entries.push_back(TableEntry{std::move(key), std::move(value)});
}

Value& Table::Append(TableKey key) { return entries.emplace_back(TableEntry{std::move(key), Value()}).value; }

const Value* Table::Find(const TableKey& key) const {
    for (const TableEntry& entry : entries) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

Value* Table::Find(const TableKey& key) {
    for (TableEntry& entry : entries) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

bool Table::Erase(const TableKey& key) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TableEntry& e) { return e.key == key; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

void Table::Clear() { entries.clear(); }

void Table::Reserve(std::size_t count) { entries.reserve(count); }

std::size_t Table::Size() const { return entries.size(); }

// On an empty table begin equals end and must not be dereferenced.
const TableEntry* Table::begin() const { return entries.data(); }

const TableEntry* Table::end() const { return entries.data() + entries.size(); }

// Equal sizes and unique keys make a one-way search enough. Equal tables may still encode to
// different bytes, as their order can differ.
bool Table::operator==(const Table& other) const {
    if (entries.size() != other.entries.size()) return false;
    for (const TableEntry& entry : entries) {
        const Value* theirs = other.Find(entry.key);
        if (theirs == nullptr || !(*theirs == entry.value)) return false;
    }
    return true;
}

}  // namespace kestrel::rooms
