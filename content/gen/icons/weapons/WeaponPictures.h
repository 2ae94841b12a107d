#pragma once

namespace kestrel::content {

class IconLibrary;

// Full-colour side pictures of the guns for the shop and the pick-up button, drawn from the
// generated weapon models with every attachment in place.
class WeaponPictures {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
