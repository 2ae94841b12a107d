#pragma once

namespace kestrel::content {

class IconLibrary;

// White pictures of the match's action buttons: fire, aim, reload, jump, knife, grenade, flip,
// inspect and pick-up.
class ActionIcons {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
