/*
 * Exercises the reminder schedule from its creation to the desktop. SendNotification writes four
 * reminders to a file in the data folder, and ShowDueNotifications passes those that are due to
 * the installed notifier and marks them as shown. A recording notifier stands in for the desktop,
 * and times are passed in as Unix seconds, so days go by without waiting. The last test uses the
 * real libnotify notifier with no usable session bus.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/services/notifications/LibnotifyNotifier.h"
#include "game/services/notifications/NotificationsManager.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// What would have reached the desktop.
class RecordingNotifier : public IDesktopNotifier {
public:
    // The notifier is handed over to NotificationsManager, so it writes into a list owned by the
    // fixture, which the tests can still read.
    explicit RecordingNotifier(std::vector<std::pair<std::string, std::string>>& shown) : shown(shown) {}
    void Show(const std::string& title, const std::string& text) override { shown.emplace_back(title, text); }
    std::vector<std::pair<std::string, std::string>>& shown;
};

class NotificationsTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NotificationsManager::InstallNotifier(std::make_unique<RecordingNotifier>(shown));
    }
    fs::path File() const { return dataDir / NotificationSchedule::kFileName; }
    // Whole seconds, the unit in which `fireAt` is stored.
    static int64_t Now() { return engine::WallClock::UnixMillis() / 1000; }
    // Reads the raw bytes, so a comparison also notices a change in line ends or spacing.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<std::pair<std::string, std::string>> shown;
};

TEST_F(NotificationsTest, TheFirstMenuStartSchedulesTheFourRemindersOnceOnTheChannel) {
    // The clock is read on both sides of the call, because the moment used inside it is unknown. A
    // reminder after 24 hours must then fire between before + 86400 and after + 86400.
    const int64_t before = Now();
    NotificationsManager::SendNotification();
    const int64_t after = Now();
    EXPECT_EQ(store->GetInt(NotificationsManager::kNotificationsWasSet), 1);
    NotificationSchedule schedule = NotificationsManager::LoadSchedule();
    ASSERT_TRUE(schedule.channel.has_value());
    EXPECT_EQ(schedule.channel->id, "channel_id");
    EXPECT_EQ(schedule.channel->name, "Default Channel");
    EXPECT_EQ(schedule.channel->description, "Kestrel notifications");
    EXPECT_EQ(schedule.channel->importance, 3);
    struct Expected {
        const char *id, *title, *text;
        int hours;
    };
    const std::vector<Expected> expected{{"common1", "Bot Cecil", "Hi! Your team miss you", 24},
                                         {"common2", "Bot Elliot", "Try to win me on Desert 2 map :)", 48},
                                         {"common3", "Hello!", "Let's start battle!", 96},
                                         {"common4", "Let's go!", "Start GunGame on Trix map", 168}};
    // Stops the test on a wrong count, since the loop indexes the entries by the expected list.
    ASSERT_EQ(schedule.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = schedule.entries[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(e.notification.id, expected[i].id);
        EXPECT_EQ(e.notification.title, expected[i].title);
        EXPECT_EQ(e.notification.text, expected[i].text);
        EXPECT_EQ(e.channelId, "channel_id");
        EXPECT_FALSE(e.shown);
        EXPECT_GE(e.fireAt, before + expected[i].hours * 3600);
        EXPECT_LE(e.fireAt, after + expected[i].hours * 3600);
    }
    // The fourth fires one week after the first.
    EXPECT_EQ(schedule.entries[3].fireAt - schedule.entries[0].fireAt, 144 * 3600);

    // A second start schedules nothing: the gone file stays gone.
    fs::remove(File());
    NotificationsManager::SendNotification();
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(NotificationsTest, DueRemindersReachTheDesktopOnceEach) {
    NotificationsManager::SendNotification();
    const int64_t now = Now();
    // The reminders are due after 24, 48, 96 and 168 hours. Nothing is due at once, 25 hours
    // brings the first, the same time again brings none, and 200 hours brings the other three
    // together in schedule order.
    EXPECT_EQ(NotificationsManager::ShowDueNotifications(now), 0);
    EXPECT_EQ(NotificationsManager::ShowDueNotifications(now + 25 * 3600), 1);
    EXPECT_EQ(NotificationsManager::ShowDueNotifications(now + 25 * 3600), 0);
    EXPECT_EQ(NotificationsManager::ShowDueNotifications(now + 200 * 3600), 3);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Bot Cecil", "Hi! Your team miss you"},
        {"Bot Elliot", "Try to win me on Desert 2 map :)"},
        {"Hello!", "Let's start battle!"},
        {"Let's go!", "Start GunGame on Trix map"}};
    EXPECT_EQ(shown, expected);
    // Read back through LoadSchedule, so the shown marks must have been saved and would survive a
    // restart.
    for (const auto& e : NotificationsManager::LoadSchedule().entries) EXPECT_TRUE(e.shown) << e.notification.id;
}

TEST_F(NotificationsTest, AFileThatDoesNotParseIsKeptAsideAndRebuilt) {
    // The samples go from text that is no JSON, through a cut off document and a wrong top level
    // type, to entries whose fields are missing or have the wrong type. Valid JSON alone is
    // therefore not enough for a file to be accepted.
    const std::vector<std::string> broken{
        "not json at all",
        "{\"channel\": null, \"notifications\": [",
        "[1, 2, 3]",
        "{\"channel\": null}",
        "{\"channel\": null, \"notifications\": [{\"id\": 7}]}",
        "{\"channel\": null, \"notifications\": [{\"id\": \"common1\", \"title\": \"t\", \"text\": \"x\", "
        "\"channel\": \"channel_id\", \"fireAt\": \"soon\", \"shown\": false}]}",
    };
    // A rebuilt schedule counts from the saved install time, set here to 30 hours ago, and not
    // from the moment of the rebuild. Otherwise a damaged file would start the reminders all over
    // again.
    store->SetString("pref_install_time", engine::WallClock::Format(engine::WallClock::LocalNow().AddSeconds(-30 * 3600),
                                                                    "yyyy_MM_dd_HH_mm_ss"));
    NotificationsManager::SendNotification();
    for (const std::string& content : broken) {
        SCOPED_TRACE(content);
        // Replaces the file that the previous pass rebuilt, so each sample starts from a broken
        // file.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << content;
        shown.clear();
        // Scheduled 30 hours ago: the first reminder was due long since and is not shown again.
        EXPECT_EQ(NotificationsManager::ShowDueNotifications(), 0);
        EXPECT_TRUE(shown.empty());
        // The copy must match this pass's content byte for byte, so a newer broken file takes the
        // place of the one kept before.
        EXPECT_EQ(Read(dataDir / NotificationSchedule::kBrokenFileName), content);
        std::string error;
        // Loads the file directly instead of through the manager, to see the parse error itself
        // and to prove that the rebuilt schedule reached the disk.
        NotificationSchedule rebuilt = NotificationSchedule::Load(File(), error);
        EXPECT_EQ(error, "");
        ASSERT_EQ(rebuilt.entries.size(), 4u);
        EXPECT_TRUE(rebuilt.entries[0].shown);
        EXPECT_FALSE(rebuilt.entries[1].shown);
        // The second reminder is due 48 hours after the install, so 48 - 30 = 18 hours remain. The
        // 5 seconds allow for the time the test itself takes.
        EXPECT_NEAR(static_cast<double>(rebuilt.entries[1].fireAt - Now()), 18 * 3600, 5);
    }
}

TEST_F(NotificationsTest, WithNoSessionBusOrABrokenOneRemindersAreDroppedQuietly) {
    for (const char* address : {"", "unix:path=/nonexistent/kestrel-test-bus"}) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        // D-Bus clients can fall back to a bus socket in this folder, which would let the test
        // reach the desktop of whoever runs it.
        unsetenv("XDG_RUNTIME_DIR");
        LibnotifyNotifier notifier;
        notifier.Show("Bot Cecil", "Hi! Your team miss you");
        // The answer depends on an address being set and not on a working connection: the path
        // that does not exist still counts as a bus. Show therefore has to cope with a failed
        // connection by itself.
        EXPECT_EQ(LibnotifyNotifier::HasSessionBus(), *address != '\0');
    }
}

}  // namespace
}  // namespace kestrel
