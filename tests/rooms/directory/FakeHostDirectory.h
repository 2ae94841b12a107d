/*
 * Keeps published hosts in a map next to an expiry worked out from nowMs, and filters lapsed ones
 * out when they are read instead of deleting them. Tests set nowMs and down directly between
 * calls.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "rooms/directory/HostDirectory.h"

namespace kestrel::rooms::test {

// The directory in memory, on a clock the test sets; it can be told to fail.
class FakeHostDirectory : public HostDirectory {
public:
    bool Publish(const HostEntry& entry, std::int64_t ttlMs, std::string& error) override {
        // Counted before the down check, so a failed attempt raises it too.
        ++publishes;
        if (down) return error = "down", false;
        entries[entry.hostId] = {entry, nowMs + ttlMs};
        return true;
    }
    bool Remove(std::string_view hostId, std::string& error) override {
        if (down) return error = "down", false;
        entries.erase(std::string(hostId));
        return true;
    }
    std::optional<std::vector<HostEntry>> LiveHosts(std::string& error) override {
        if (down) return error = "down", std::nullopt;
        std::vector<HostEntry> live;
        // The comparison is strict: an entry published at 0 for 3000 ms is live at 2999 and gone
        // at 3000.
        for (const auto& [id, stored] : entries)
            if (stored.expiresMs > nowMs) live.push_back(stored.entry);
        return live;
    }

    std::int64_t nowMs = 0;
    bool down = false;
    int publishes = 0;

private:
    struct Stored {
        HostEntry entry;
        std::int64_t expiresMs = 0;
    };
    std::map<std::string, Stored> entries;
};

}  // namespace kestrel::rooms::test
