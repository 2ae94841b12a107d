#include "apps/kestrel/QuitSignals.h"

#include <csignal>

namespace kestrel::app {
namespace {

// A signal handler can only reach a flag of the process.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

}  // namespace kestrel::app
