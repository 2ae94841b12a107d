#pragma once

namespace kestrel::engine {

// Sends the process's stderr to /dev/null while it lives. System libraries (ALSA, Wayland) print
// to it while SDL and OpenAL probe them; the game reports the outcome in one line of its own.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

}  // namespace kestrel::engine
