/*
 * Routes links and folders to two replaceable handlers kept in the game context. Both public calls
 * go through one helper, which reports the handler's own result, or logs the target and returns
 * false when that handler is empty.
 */
#include "game/services/SystemOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

struct InstalledOpeners {
    SystemOpener::Openers openers;
};

SystemOpener::Openers& Installed() { return GameContext::Get().Part<InstalledOpeners>().openers; }

bool Open(const SystemOpener::Opener& opener, const std::string& target) {
    if (opener) return opener(target);
    engine::Log("not opened without a window: " + target);
    return false;
}

}  // namespace

// Replaces both handlers together; one left empty in the argument goes back to logging.
void SystemOpener::Install(Openers openers) { Installed() = std::move(openers); }

void SystemOpener::InstallDesktop() {
    Install({[](const std::string& url) { return engine::Platform::OpenUrl(url); },
             [](const std::string& folder) { return engine::Platform::OpenFolder(folder); }});
}

bool SystemOpener::OpenUrl(const std::string& url) { return Open(Installed().url, url); }

bool SystemOpener::OpenFolder(const std::filesystem::path& folder) { return Open(Installed().folder, folder.string()); }

}  // namespace kestrel
