#pragma once

namespace kestrel {

// Which page of the pause overlay is shown.
enum class PauseState : int { PlayersInfo = 0, Settings = 1 };

}  // namespace kestrel
