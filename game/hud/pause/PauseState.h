#pragma once

namespace kestrel {

// The page the pause overlay shows.
enum class PauseState : int { PlayersInfo = 0, Settings = 1 };

}  // namespace kestrel
