#pragma once

namespace kestrel {

// Called directly on a known object, never by fan-out.
class IVisible {
public:
    virtual ~IVisible() = default;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace kestrel
