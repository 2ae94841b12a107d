#pragma once

namespace kestrel {

// A bomb site.
enum class Plant : int { A = 0, B = 1, None = 2 };

}  // namespace kestrel
