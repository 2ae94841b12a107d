#pragma once

#include <cstddef>
#include <vector>

#include "rooms/protocol/TableKey.h"

namespace kestrel::rooms {

class Value;
struct TableEntry;

// Keys with their values in insertion order. Tables are small (the policy allows 64 keys), so a
// flat list beats a map; each key appears once.
class Table {
public:
    Table();
    ~Table();
    Table(const Table& other);
    Table(Table&& other) noexcept;
    Table& operator=(const Table& other);
    Table& operator=(Table&& other) noexcept;

    // Replaces the value of a key already present, else appends.
    void Set(TableKey key, Value value);
    // Adds without looking for the key: for a caller that has just checked it is absent. The
    // new value is null, to be filled in place.
    Value& Append(TableKey key);
    const Value* Find(const TableKey& key) const;
    Value* Find(const TableKey& key);
    bool Contains(const TableKey& key) const { return Find(key) != nullptr; }
    bool Erase(const TableKey& key);
    void Clear();
    void Reserve(std::size_t count);

    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    const TableEntry* begin() const;
    const TableEntry* end() const;

    // Same keys with equal values, in any order.
    bool operator==(const Table& other) const;

private:
    std::vector<TableEntry> entries;
};

}  // namespace kestrel::rooms
