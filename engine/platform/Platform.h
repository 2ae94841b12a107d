#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {

// Facts about the device and the few things the game asks of it.
class Platform {
public:
    // The application version ("0.1.0").
    static std::string Version();
    // "Linux" on desktops.
    static std::string Name();
    static bool IsDesktop() { return true; }
    // "Russian" when LC_ALL / LC_MESSAGES / LANG starts with "ru", else "English".
    static std::string Language();
    // The same rule on a given locale string (tests).
    static std::string LanguageOf(std::string_view locale);

    // Phones buzz; desktops log at debug level.
    static void Vibrate(int milliseconds);
    static void VibratePattern(const std::vector<long>& pattern);

    // Opens http, https or mailto links with the desktop's handler (xdg-open, no shell). False
    // with a warning for any other scheme or when the handler cannot start.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // Opens an existing folder, named by its absolute path, in the desktop's file manager (the
    // same handler, no shell). False with a warning for anything else.
    static bool OpenFolder(const std::filesystem::path& folder);

private:
    // Starts xdg-open with `target` as its one argument and reaps it off the game's thread.
    static bool StartOpener(const std::string& target);
};

}  // namespace kestrel::engine
