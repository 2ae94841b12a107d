/*
 * Answers the engine's questions about its Linux host and hands links and folders to the desktop.
 * Both open calls check their target first and then share StartOpener, which launches xdg-open
 * without waiting for it. Vibration requests end up as debug log lines.
 */
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace kestrel::engine {

std::string Platform::Version() {
    return KESTREL_VERSION;
}

std::string Platform::Name() {
    return "Linux";
}

// The first two letters decide, in either case, so "ru_RU.UTF-8" gives Russian; other or shorter
// locales give English.
std::string Platform::LanguageOf(std::string_view locale) {
    if (locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'r' &&
        std::tolower(static_cast<unsigned char>(locale[1])) == 'u')
        return "Russian";
    return "English";
}

std::string Platform::Language() {
    // The first one set wins, as in setlocale's order.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return LanguageOf(v);
    return "English";
}

void Platform::Vibrate(int milliseconds) {
    LogDebug("vibrate " + std::to_string(milliseconds) + " ms");
}

void Platform::VibratePattern(const std::vector<long>& pattern) {
    std::string line = "vibrate pattern";
    for (long p : pattern) line += " " + std::to_string(p);
    LogDebug(line);
}

bool Platform::IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://") && !starts("mailto:")) return false;
    // Refuses spaces and control characters; the unsigned cast lets UTF-8 bytes above 0x7f
    // through.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') return false;
    return true;
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("not opening " + url + ": only http, https and mailto links are opened");
        return false;
    }
    return StartOpener(url);
}

bool Platform::OpenFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::string text = folder.string();
    // A leading slash also means xdg-open cannot take the path for an option.
    bool plain = folder.is_absolute() && !text.empty() && text.front() == '/';
    for (char c : text) plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    // The error code overload reports a failed lookup as false instead of throwing.
    if (!plain || !std::filesystem::is_directory(folder, ec)) {
        LogWarning("not opening " + text + ": only an existing folder named by its absolute path is opened");
        return false;
    }
    return StartOpener(text);
}

// True means that xdg-open was started, not that it managed to open the target.
bool Platform::StartOpener(const std::string& target) {
    // The target goes to xdg-open as one argument: no shell ever sees it.
    char program[] = "xdg-open";
    // argv needs writable strings, hence the copy of the target and the local array for the
    // program name.
    std::string arg = target;
    char* argv[] = {program, arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors of the opener go to /dev/null, keeping them out of the game's own streams.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        LogWarning("cannot open " + target + ": xdg-open did not start");
        return false;
    }
    // Reap it off the game's thread: some handlers keep xdg-open running with the browser.
    std::thread([pid] {
        // Without waitpid the finished child would stay a zombie. pid is captured by value, as
        // this function has returned by the time the wait ends.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace kestrel::engine
