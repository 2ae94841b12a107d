/*
 * Sends the program's lines through one shared spdlog logger whose first sink is standard error. A
 * line must pass the logger's level and then the level of each sink. Sink order matters: the
 * terminal is taken to be the front one, so files and captures are appended behind it. A capture
 * mutes the terminal while it lives and puts its level back at the end.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace kestrel::engine {

std::shared_ptr<spdlog::logger> Logger() {
    // Built on the first call, so logging works even from other static initialisers.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("kestrel", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return logger;
}

// The line is passed as an argument, so braces in it, as in "{x}", are printed as they stand.
void Log(std::string_view line) { Logger()->info("{}", line); }
void LogDebug(std::string_view line) { Logger()->debug("{}", line); }
void LogWarning(std::string_view line) { Logger()->warn("warning: {}", line); }
void LogError(std::string_view line) { Logger()->error("error: {}", line); }

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    // Indexed by the enumerator's value, so the entries must keep the order of LogLevel: Warning
    // is 2 and picks warn.
    static constexpr spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                        spdlog::level::warn, spdlog::level::err,
                                                        spdlog::level::off};
    return map[static_cast<int>(level)];
}

}  // namespace

// This level is tested before any sink's, so SetTerminalLevel cannot bring back lines dropped
// here.
void SetLogLevel(LogLevel level) { Logger()->set_level(ToSpdlog(level)); }

void SetTerminalLevel(LogLevel level) {
    // The terminal's sink is the logger's first; captures and files come after it.
    auto& sinks = Logger()->sinks();
    if (!sinks.empty()) sinks.front()->set_level(ToSpdlog(level));
}

bool LogToFile(const std::filesystem::path& file) {
    try {
        // The true empties an existing file. If opening throws, the sink list is still unchanged.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
        sink->set_pattern("%v");
        Logger()->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        LogWarning("cannot write the log file " + file.string() + ": " + e.what());
        return false;
    }
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::mutex linesMutex;
    std::vector<std::string> lines;
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(linesMutex);
        // The payload is the text without the sink's pattern, but it includes the "warning: " or
        // "error: " prefix. It is copied because the message's buffer does not outlive the call.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

// While a capture runs, the terminal stays quiet: the lines are the test's to check.
LogCapture::LogCapture() : sink(std::make_shared<Sink>()) {
    auto& sinks = Logger()->sinks();
    if (!sinks.empty()) {
        // Nested captures work if they end in reverse order: the inner one saves and restores off,
        // the outer one the real level.
        quietedLevel = static_cast<int>(sinks.front()->level());
        sinks.front()->set_level(spdlog::level::off);
    }
    sinks.push_back(sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    if (!sinks.empty() && quietedLevel >= 0) sinks.front()->set_level(static_cast<spdlog::level::level_enum>(quietedLevel));
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(sink->linesMutex);
    return sink->lines;
}

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

// Whole lines are compared, so "x" does not match "warning: x".
int LogCapture::Count(std::string_view line) const {
    std::lock_guard lock(sink->linesMutex);
    return static_cast<int>(std::count(sink->lines.begin(), sink->lines.end(), line));
}

void LogCapture::Clear() {
    std::lock_guard lock(sink->linesMutex);
    sink->lines.clear();
}

}  // namespace kestrel::engine
