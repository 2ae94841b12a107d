#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/services/notifications/Notification.h"

namespace kestrel {

// The scheduled reminders of this install, kept in notifications.json of the data folder: the
// channel they are posted on and every entry with its fire time (Unix seconds) and whether it has
// been shown.
class NotificationSchedule {
public:
    static constexpr const char* kFileName = "notifications.json";
    // A file that does not parse is moved here before a new one replaces it.
    static constexpr const char* kBrokenFileName = "notifications.broken.json";

    struct Entry {
        Notification notification;
        std::string channelId;
        int64_t fireAt = 0;
        bool shown = false;
    };

    // An empty schedule when the file is missing. When it does not parse, `error` says why (the
    // caller keeps the file aside and rebuilds); the schedule is then empty.
    static NotificationSchedule Load(const std::filesystem::path& file, std::string& error);
    // Written whole to a temporary file first, so a failed write leaves the old one. False with
    // `error` when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    std::optional<NotificationChannel> channel;
    std::vector<Entry> entries;

    // Adds the entry, replacing one with the same id.
    void Put(Entry entry);
    const Entry* Find(const std::string& id) const;
};

}  // namespace kestrel
