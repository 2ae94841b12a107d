/*
 * Passes each line to an spdlog logger at the level's counterpart.
 */
#include "rooms/host/SpdlogLogSink.h"

#include <spdlog/spdlog.h>

namespace kestrel::rooms {

SpdlogLogSink::SpdlogLogSink() : logger(spdlog::default_logger()) {}

SpdlogLogSink::SpdlogLogSink(std::shared_ptr<spdlog::logger> logger) : logger(std::move(logger)) {}

void SpdlogLogSink::Write(LogLevel level, std::string_view line) {
    switch (level) {
        // The line goes in as an argument, not as the format, so braces in it print as they are.
        case LogLevel::Debug: logger->debug("{}", line); break;
        case LogLevel::Info: logger->info("{}", line); break;
        case LogLevel::Warn: logger->warn("{}", line); break;
    }
}

}  // namespace kestrel::rooms
