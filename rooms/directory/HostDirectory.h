#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::rooms {

// One live room host as the directory lists it.
struct HostEntry {
    std::string hostId;       // a plain name (letters, digits, '.', '_', '-')
    std::string address;      // "host:port" where its clients connect
    std::uint32_t load = 0;   // players connected
    std::uint32_t rooms = 0;  // rooms open

    bool operator==(const HostEntry&) const = default;
};

// Where room hosts announce themselves and the master looks them up. An entry lives for its time
// to live unless published again, so a host that dies without a word still leaves.
class HostDirectory {
public:
    virtual ~HostDirectory() = default;
    virtual bool Publish(const HostEntry& entry, std::int64_t ttlMs, std::string& error) = 0;
    virtual bool Remove(std::string_view hostId, std::string& error) = 0;
    // Every host alive now, in no particular order; none with a reason when the store failed.
    virtual std::optional<std::vector<HostEntry>> LiveHosts(std::string& error) = 0;
};

// The host with the fewest players; ties go to fewer rooms, then to the smaller id so every
// reader picks the same one.
std::optional<HostEntry> LeastLoaded(const std::vector<HostEntry>& hosts);

bool IsPlainHostId(std::string_view id);

}  // namespace kestrel::rooms
