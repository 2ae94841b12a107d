#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The desktop controls as the settings screen lists them: what each does and its keys, read from
// the engine's bindings so the list never drifts from them.
class DesktopKeys {
public:
    struct Row {
        std::string what;
        std::string keys;
    };
    static std::vector<Row> Rows();
};

}  // namespace kestrel
