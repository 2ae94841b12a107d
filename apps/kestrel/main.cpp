#include <malloc.h>

#include <string>
#include <vector>

#include "apps/kestrel/KestrelApp.h"
#include "apps/kestrel/QuitSignals.h"

int main(int argc, char** argv) {
    // A match frees and takes back the same memory all the time; keeping it spares the kernel
    // handing pages back and faulting them in again (a seventh of a headless match's time).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    kestrel::app::InstallQuitSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    return kestrel::app::RunKestrel(args);
}
