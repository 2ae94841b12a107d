#pragma once

namespace kestrel::content {

class IconLibrary;

// White figures for the pose chooser: standing, running and crouching.
class PoseIcons {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
