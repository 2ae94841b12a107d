#pragma once

namespace kestrel::engine {

// Whether the current engine has a device that draws. Without one (headless runs, tests) what
// exists only for the eye, such as spent cases and impact marks, is not made at all.
struct Drawing {
    static bool Active();
};

}  // namespace kestrel::engine
