#pragma once

namespace kestrel {

// Which panel of the case scene is shown.
enum class OpenCaseState : int { SingleCase = 0, ChooseCase = 1, Prize = 2 };

}  // namespace kestrel
