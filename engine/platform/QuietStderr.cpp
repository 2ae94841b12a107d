/*
 * The constructor keeps a duplicate of descriptor 2 before pointing it at /dev/null, and the
 * destructor puts that duplicate back.
 */
#include "engine/platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kestrel::engine {

QuietStderr::QuietStderr() {
    // Text already buffered goes to the real stderr before the switch.
    std::fflush(stderr);
    saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
}

}  // namespace kestrel::engine
