#pragma once

namespace kestrel {

// How a show ended, in the ad service's values (a completed ad is 1).
enum class AdShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

}  // namespace kestrel
