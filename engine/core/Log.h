#pragma once
// One logger for the whole program. The game's plain lines (no level) are part of its behaviour,
// so they are logged exactly as given; tests read them back through a capture sink.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace kestrel::engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// A plain line of the game ("ROUND MANAGER NOT FOUND").
void Log(std::string_view line);
void LogDebug(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

void SetLogLevel(LogLevel level);
// The lowest level standard error shows; lines below it still reach the other sinks (the file).
void SetTerminalLevel(LogLevel level);
// Every line from now on also goes to `file`, which is started afresh. False, with one warning
// on the terminal, when the file cannot be written; logging goes on without it.
bool LogToFile(const std::filesystem::path& file);
std::shared_ptr<spdlog::logger> Logger();

// Collects every line logged while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view line) const;  // an exact line
    int Count(std::string_view line) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink;
    int quietedLevel = -1;
};

}  // namespace kestrel::engine
