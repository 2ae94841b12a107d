#pragma once

namespace kestrel::content {

class IconLibrary;

// Full-colour team pictures: the alive and dead marks of the side-balance strip, the backgrounds
// of the standings rows, and the leader and local-player marks.
class TeamMarks {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
