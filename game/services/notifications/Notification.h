#pragma once

#include <string>

namespace kestrel {

// One reminder: only the title and text reach the player; the id names the entry.
struct Notification {
    std::string id;
    std::string title;
    std::string text;
};

// Where reminders are posted; the platform's default importance is 3.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

}  // namespace kestrel
