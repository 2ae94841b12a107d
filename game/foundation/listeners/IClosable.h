#pragma once

namespace kestrel {

// Called directly on a known object, never by fan-out.
class IClosable {
public:
    virtual ~IClosable() = default;
    virtual void Close() = 0;
};

}  // namespace kestrel
