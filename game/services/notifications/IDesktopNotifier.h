#pragma once

#include <string>

namespace kestrel {

// Puts a reminder on the desktop. It must return at once: a slow or missing notification service
// never holds up a frame.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual void Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace kestrel
