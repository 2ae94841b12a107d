#pragma once

namespace kestrel {

// Scenes and maps. Values are sent online as integers; 11 and 14 are not used.
enum class Map : int {
    Menu = 0,
    Result = 1,
    WeaponPaint = 2,
    Tutorial = 3,
    Dust = 4,
    Mirage = 5,
    _3000 = 6,
    Trix = 7,
    ControlsCustomization = 8,
    Inferno = 9,
    CaseOpen = 10,
    ShopMenu = 12,
    SpraysShop = 13,
    Skyscraper = 15,
    Overkill = 16,
    TrainStation = 17,
    TramDepot = 18,
};

}  // namespace kestrel
