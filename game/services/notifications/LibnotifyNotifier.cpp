/*
 * Posts reminders to the desktop from a worker thread, so that Show never waits on D-Bus. Show
 * puts the title and text on a queue under the mutex and wakes Run, which takes one item at a time
 * and makes the libnotify calls outside the lock. The destructor gives the queue a limited time to
 * drain, sets stop, and then joins or detaches the thread.
 */
#include "game/services/notifications/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace kestrel {

// Shared with the thread, so a thread still waiting on the bus when the game ends finds its state
// alive; it is then left to end with the process.
struct LibnotifyNotifier::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<std::pair<std::string, std::string>> queue;
    bool stop = false;
    // True from the moment an item leaves the queue until its post has returned. An empty queue
    // alone does not mean that the last reminder is out.
    bool busy = false;
    std::thread thread;

    void Run() {
        bool ready = false, tried = false;
        for (;;) {
            std::pair<std::string, std::string> item;
            {
                std::unique_lock lock(mutex);
                // Coming back here means the previous item is done, so a destructor waiting on
                // drained can check again.
                busy = false;
                drained.notify_all();
                wake.wait(lock, [this] { return stop || !queue.empty(); });
                // Stop wins over a filled queue: whatever is still queued after the grace time is
                // dropped.
                if (stop) break;
                item = std::move(queue.front());
                queue.pop_front();
                busy = true;
            }
            // libnotify is started on the first reminder and tried only once. If that fails, later
            // items are still taken off the queue, so it drains, but they are not posted.
            if (!tried) {
                tried = true;
                ready = Start();
            }
            if (ready) Post(item.first, item.second);
        }
        if (ready) notify_uninit();
    }

    static bool Start() {
        if (!notify_init(kAppName)) {
            engine::Log("desktop notifications: libnotify did not start; reminders are not shown");
            return false;
        }
        char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
        // notify_init can succeed with no service running; this call needs an answer from one.
        if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion)) {
            engine::Log("desktop notifications: no notification service on the session bus; reminders are not shown");
            notify_uninit();
            return false;
        }
        engine::Log(std::string("desktop notifications through ") + (name ? name : "a notification service"));
        g_free(name);
        g_free(vendor);
        g_free(version);
        g_free(protocolVersion);
        return true;
    }

    static void Post(const std::string& title, const std::string& text) {
        NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            engine::Log(std::string("desktop notification not shown: ") + (error ? error->message : "unknown error"));
            if (error) g_error_free(error);
        }
        g_object_unref(G_OBJECT(n));
    }
};

bool LibnotifyNotifier::HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    // The systemd user bus when the address is not exported.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

LibnotifyNotifier::LibnotifyNotifier() {
    if (!HasSessionBus()) {
        engine::Log("desktop notifications: no session bus; reminders are not shown");
        return;
    }
    worker = std::make_shared<Worker>();
    // The lambda holds its own shared_ptr, which keeps the Worker alive after a detach.
    worker->thread = std::thread([w = worker] { w->Run(); });
}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (!worker) return;
    bool busy = false;
    {
        // What is queued at the end gets a moment to reach the desktop; no more than that.
        std::unique_lock lock(worker->mutex);
        worker->drained.wait_for(lock, kExitGrace, [this] { return worker->queue.empty() && !worker->busy; });
        worker->stop = true;
        // Read under the same lock that sets stop. If it is false, the thread must see stop before
        // it could take another item, so the join does not wait on a post.
        busy = worker->busy;
    }
    worker->wake.notify_all();
    // A call stuck on the bus would hold up the game's exit: leave it behind.
    if (busy)
        worker->thread.detach();
    else
        worker->thread.join();
}

void LibnotifyNotifier::Show(const std::string& title, const std::string& text) {
    if (!worker) return;
    {
        std::lock_guard lock(worker->mutex);
        worker->queue.emplace_back(title, text);
    }
    worker->wake.notify_one();
}

}  // namespace kestrel
