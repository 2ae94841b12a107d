#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel::rooms {

enum class RoomLogLevel : std::uint8_t { Info, Warning };

// Where the client's log lines go; the game plugs in its own logging. Without one they are dropped.
class RoomLogSink {
public:
    virtual ~RoomLogSink() = default;
    virtual void Log(RoomLogLevel level, std::string_view line) = 0;
};

}  // namespace kestrel::rooms
