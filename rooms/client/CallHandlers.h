#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// Who raised a call, and on what.
struct CallContext {
    std::int32_t sender = 0;  // the raising actor; our own for a call run locally
    std::int32_t netId = 0;
};

using CallHandler = std::function<void(const CallContext& context, const Array& args)>;

enum class CallResult : std::uint8_t { Ran, NoHandler, ArgumentMismatch };

// An object's call handlers by method name, each with the argument types it takes, looked up when a
// call arrives (so a handler added after the object was made still answers).
class CallHandlers {
public:
    // Replaces a handler of the same name.
    void Add(std::string method, std::vector<ValueType> argTypes, CallHandler handler);
    void Remove(std::string_view method);
    // A handler may add, remove or destroy anything, its own object included.
    CallResult Invoke(std::string_view method, const CallContext& context, const Array& args) const;

private:
    struct Entry {
        std::string method;
        std::vector<ValueType> argTypes;
        std::shared_ptr<const CallHandler> handler;
    };
    std::vector<Entry> entries;
};

}  // namespace kestrel::rooms
