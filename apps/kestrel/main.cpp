#include <string>
#include <vector>

#include "apps/kestrel/KestrelApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kestrel::app::RunKestrel(args);
}
