#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kestrel {

// How the game hands a link or a folder to the desktop. Only a game with a window installs the
// desktop's handlers; until then (headless runs, tests) what would be opened is only logged.
class SystemOpener {
public:
    using Opener = std::function<bool(const std::string& target)>;
    struct Openers {
        Opener url;
        Opener folder;
    };

    static void Install(Openers openers);
    // engine::Platform's safe handlers (xdg-open with one argument, never a shell).
    static void InstallDesktop();

    static bool OpenUrl(const std::string& url);
    static bool OpenFolder(const std::filesystem::path& folder);
};

}  // namespace kestrel
