#pragma once

namespace kestrel::app {

// SIGTERM and SIGINT end the game as closing its window does: the main loop stops at the next
// frame and everything is torn down in order, so an online player leaves its room cleanly
// instead of timing out on the server.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace kestrel::app
