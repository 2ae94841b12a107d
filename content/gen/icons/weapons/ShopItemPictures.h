#pragma once

namespace kestrel::content {

class IconLibrary;

// Full-colour pictures of the shop's other items (grenade, armour, full armour), in the same wide
// frame and outline as the gun pictures.
class ShopItemPictures {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
