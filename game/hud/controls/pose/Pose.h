#pragma once

namespace kestrel {

// The body's stance chosen with the pose chooser.
enum class Pose { Normal = 0, Run = 1, Sit = 2 };

}  // namespace kestrel
