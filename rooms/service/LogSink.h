#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel::rooms {

enum class LogLevel : std::uint8_t { Debug, Info, Warn };

// Where the service's lines go: one per connection, room and rejected operation. The binary
// routes them to its logger; tests keep them or drop them.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class NullLogSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace kestrel::rooms
