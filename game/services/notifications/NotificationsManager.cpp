/*
 * Schedules the install's reminders and shows those that are due. The stored file is the only copy
 * of the schedule: each operation loads it, changes it and saves it again, so nothing is cached
 * between calls. SendNotification fills it once, guarded by a key in the prefs store, and
 * ShowDueNotifications later passes due entries to the installed notifier. LoadSchedule also
 * repairs a file that does not parse.
 */
#include "game/services/notifications/NotificationsManager.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/foundation/GameContext.h"
#include "game/profile/PrefsManager.h"
#include "game/services/DataFolder.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

struct InstalledNotifier {
    std::unique_ptr<IDesktopNotifier> notifier;
};

int64_t NowSeconds() { return engine::WallClock::UnixMillis() / 1000; }

// Empty when there is no data folder; loading then gives an empty schedule and saving does
// nothing.
std::optional<fs::path> ScheduleFile() {
    auto folder = DataFolder::Find();
    if (!folder) return std::nullopt;
    return *folder / NotificationSchedule::kFileName;
}

}  // namespace

// The game context owns the notifier. Installing another destroys the previous one, and null
// leaves reminders logged only.
void NotificationsManager::InstallNotifier(std::unique_ptr<IDesktopNotifier> notifier) {
    GameContext::Get().Part<InstalledNotifier>().notifier = std::move(notifier);
}

NotificationSchedule::Entry NotificationsManager::MakeEntry(const Notification& notification, int64_t fireAt) {
    return NotificationSchedule::Entry{notification, kChannel.id, fireAt, false};
}

NotificationSchedule NotificationsManager::LoadSchedule() {
    auto file = ScheduleFile();
    if (!file) return {};
    std::string error;
    NotificationSchedule schedule = NotificationSchedule::Load(*file, error);
    if (error.empty()) return schedule;
    // Kept aside rather than overwritten, so a person can still look at what was there.
    fs::path broken = file->parent_path() / NotificationSchedule::kBrokenFileName;
    std::error_code ec;
    fs::rename(*file, broken, ec);
    engine::LogWarning(file->string() + " does not parse (" + error + "); kept as " + broken.string() +
                       " and rebuilt");
    // Without the key nothing was ever scheduled, so there is nothing to rebuild.
    if (!PrefsManager::HasStore() || !PrefsManager::Store().HasKey(kNotificationsWasSet)) return schedule;
    // The reminders were scheduled at the first start of the menu, which the install time records.
    const auto installed = PrefsManager::GetInstallTime();
    const int64_t now = NowSeconds();
    // The install time is compared with local time, so only the elapsed span is used and taken off
    // the Unix clock. Installed 30 hours ago, from is now minus 30 hours: the 24-hour reminder
    // lies 6 hours back and counts as shown, the 48-hour one is 18 hours ahead.
    const int64_t from = installed ? now - (engine::WallClock::LocalNow().SecondsSinceEpoch() -
                                            installed->SecondsSinceEpoch())
                                   : now;
    schedule.channel = kChannel;
    for (size_t i = 0; i < common.size(); ++i) {
        NotificationSchedule::Entry entry = MakeEntry(common[i], from + int64_t(kCommonHours[i]) * 3600);
        entry.shown = entry.fireAt <= now;
        schedule.Put(std::move(entry));
    }
    Save(schedule);
    return schedule;
}

void NotificationsManager::Save(const NotificationSchedule& schedule) {
    auto file = ScheduleFile();
    if (!file) return;
    if (std::string error; !schedule.Save(*file, error)) engine::LogWarning("reminders not stored: " + error);
}

void NotificationsManager::SendNotification() {
    if (!PrefsManager::HasStore()) return;
    engine::KeyValueStore& store = PrefsManager::Store();
    if (store.HasKey(kNotificationsWasSet)) return;
    store.SetInt(kNotificationsWasSet, 1);
    // A desktop grants posting without asking.
    engine::Log(std::string("notifications: ") + kPermission + " granted");
    NotificationSchedule schedule = LoadSchedule();
    schedule.channel = kChannel;
    // Saved before the loop because CreateNotification reloads the file and adds only its entry;
    // the channel has to be in there already.
    Save(schedule);
    for (size_t i = 0; i < common.size(); ++i) CreateNotification(common[i], kCommonHours[i]);
}

void NotificationsManager::CreateNotification(const Notification& notification, int hoursDelay) {
    NotificationSchedule schedule = LoadSchedule();
    schedule.Put(MakeEntry(notification, NowSeconds() + int64_t(hoursDelay) * 3600));
    Save(schedule);
}

int NotificationsManager::ShowDueNotifications(std::optional<int64_t> nowSeconds) {
    if (!ScheduleFile()) return 0;
    const int64_t now = nowSeconds.value_or(NowSeconds());
    NotificationSchedule schedule = LoadSchedule();
    IDesktopNotifier* notifier = GameContext::Get().Part<InstalledNotifier>().notifier.get();
    int due = 0;
    for (NotificationSchedule::Entry& entry : schedule.entries) {
        // A reminder whose time equals now is due.
        if (entry.shown || entry.fireAt > now) continue;
        // Marked even with no notifier installed, so it does not come up again at the next check.
        entry.shown = true;
        ++due;
        engine::Log("reminder due: " + entry.notification.id);
        if (notifier) notifier->Show(entry.notification.title, entry.notification.text);
    }
    // The file is rewritten only when a mark has changed.
    if (due > 0) Save(schedule);
    return due;
}

}  // namespace kestrel
