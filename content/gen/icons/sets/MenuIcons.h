#pragma once

namespace kestrel::content {

class IconLibrary;

// White pictures of the match's menu buttons: pause, shop, skip, next, back, and the clock.
class MenuIcons {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
