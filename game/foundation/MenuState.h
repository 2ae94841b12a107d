#pragma once

namespace kestrel {

// Which panels of the main menu are shown.
enum class MenuState : int {
    None = 0,
    Main = 1,
    PlayerInfo = 2,
    NicknameSetup = 3,
    ChooseSingleOrMulti = 4,
    ChooseTeam = 5,
    Maps = 6,
    Room = 7,
    Settings = 8,
    Statistics = 9,
    Loading = 10
};

}  // namespace kestrel
