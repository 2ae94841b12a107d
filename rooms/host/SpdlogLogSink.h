#pragma once

#include <memory>
#include <string_view>

#include "rooms/service/LogSink.h"

namespace spdlog {
class logger;
}

namespace kestrel::rooms {

// The service's lines into an spdlog logger (the default one unless given), at matching levels.
class SpdlogLogSink final : public LogSink {
public:
    SpdlogLogSink();
    explicit SpdlogLogSink(std::shared_ptr<spdlog::logger> logger);
    void Write(LogLevel level, std::string_view line) override;

private:
    std::shared_ptr<spdlog::logger> logger;
};

}  // namespace kestrel::rooms
