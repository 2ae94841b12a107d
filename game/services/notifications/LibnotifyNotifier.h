#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "game/services/notifications/IDesktopNotifier.h"

namespace kestrel {

// Desktop notifications through libnotify (the freedesktop notification service on the session
// bus). Reminders go to a worker thread, since the service answers over D-Bus and may take its
// time or never come; with no session bus or no service they are dropped with one log line.
class LibnotifyNotifier final : public IDesktopNotifier {
public:
    static constexpr const char* kAppName = "Kestrel";
    // How long the end of the game waits for reminders still on their way.
    static constexpr std::chrono::milliseconds kExitGrace{1000};

    LibnotifyNotifier();
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    void Show(const std::string& title, const std::string& text) override;

    // True when the environment names a session bus at all (nothing is tried without one).
    static bool HasSessionBus();

private:
    struct Worker;
    std::shared_ptr<Worker> worker;
};

}  // namespace kestrel
