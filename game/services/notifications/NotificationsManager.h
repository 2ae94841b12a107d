#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/services/notifications/IDesktopNotifier.h"
#include "game/services/notifications/Notification.h"
#include "game/services/notifications/NotificationSchedule.h"

namespace kestrel {

// The reminders that bring the player back: scheduled once per install at the first start of the
// menu, kept in notifications.json of the data folder, and shown on the desktop once due (looked
// at every time the menu starts).
class NotificationsManager {
public:
    static constexpr const char* kNotificationsWasSet = "pref_notifications_was_set";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    static inline const NotificationChannel kChannel{"channel_id", "Default Channel", "Kestrel notifications", 3};
    static inline const std::array<Notification, 4> common{{
        {"common1", "Bot Cecil", "Hi! Your team miss you"},
        {"common2", "Bot Elliot", "Try to win me on Desert 2 map :)"},
        {"common3", "Hello!", "Let's start battle!"},
        {"common4", "Let's go!", "Start GunGame on Trix map"},
    }};
    static constexpr std::array<int, 4> kCommonHours{24, 48, 96, 168};
    static inline const std::array<Notification, 2> everyday{{
        {"everyday_bonus_ready", "Daily bonus is ready", "Complete 3 simple tasks to get it!"},
        {"everyday_bonus_missing", "Daily bonus", "This is your reminder to get a daily bonus"},
    }};

    // Where due reminders go; with none they are only logged.
    static void InstallNotifier(std::unique_ptr<IDesktopNotifier> notifier);

    // Once per install: sets the key first (a failure is not retried), registers the channel and
    // schedules the four common reminders at 24, 48, 96 and 168 hours from now.
    static void SendNotification();
    // One reminder on the channel, `hoursDelay` hours from now, not repeating.
    static void CreateNotification(const Notification& notification, int hoursDelay);
    // Daily reminders are not scheduled.
    static void CreateEveryDayNotification(const Notification&, int) {}
    // Every due reminder not yet shown goes to the desktop and is marked shown. `nowSeconds`:
    // Unix seconds (the wall clock when not given). Returns how many were due.
    static int ShowDueNotifications(std::optional<int64_t> nowSeconds = std::nullopt);

    // The schedule as stored. A file that does not parse is moved to notifications.broken.json
    // with a warning and the schedule rebuilt from the install's first start, reminders already
    // past counted as shown.
    static NotificationSchedule LoadSchedule();

private:
    static void Save(const NotificationSchedule& schedule);
    static NotificationSchedule::Entry MakeEntry(const Notification& notification, int64_t fireAt);
};

}  // namespace kestrel
