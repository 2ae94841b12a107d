#pragma once

namespace kestrel::content {

class IconLibrary;

// Full-colour spray cases, one per rarity: a box with its lid, bands and a spray can mark.
class CasePictures {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
