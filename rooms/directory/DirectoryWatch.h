#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rooms/directory/HostDirectory.h"

namespace kestrel::rooms {

// What changed in the directory between two reads.
struct DirectoryChanges {
    std::vector<HostEntry> joined;
    std::vector<std::string> left;  // host ids
    bool pickChanged = false;       // the least-loaded host is another one (or none now)
};

// The master's view of the room hosts: read again on each Refresh, the last good read kept when
// the store fails so a hiccup does not empty the lobby.
class DirectoryWatch {
public:
    // directory must outlive the watch.
    explicit DirectoryWatch(HostDirectory& directory) : directory(directory) {}

    // False with the reason when the directory could not be read.
    bool Refresh(DirectoryChanges& changes, std::string& error);
    const std::vector<HostEntry>& Hosts() const { return hosts; }
    // Where a new room goes.
    std::optional<HostEntry> PickHost() const { return LeastLoaded(hosts); }

private:
    HostDirectory& directory;
    std::vector<HostEntry> hosts;
};

}  // namespace kestrel::rooms
