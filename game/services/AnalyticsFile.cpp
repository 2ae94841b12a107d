/*
 * Writes analytics to a local file, one JSON object per line. Events and profile changes become
 * lines in memory through Add; when a batch is full, or on Flush or destruction, Write appends
 * them, first moving aside a file that would grow past the limit. Install keeps the file object in
 * the game context and makes it the sink of Analytics.
 */
#include "game/services/AnalyticsFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The file this game writes, kept until the engine ends, which writes what is left.
struct InstalledAnalyticsFile {
    std::unique_ptr<AnalyticsFile> file;
};

// Takes seconds and milliseconds from one clock reading, so they belong to the same instant; %
// 1000 keeps just the part below a second: 1500 ms after the epoch ends in 01.500Z.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return buf;
}

// Enums are stored as their numbers, so reordering an enum changes the meaning of lines already
// written.
Json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_enum_v<V>)
                return static_cast<int>(v);
            else
                return v;
        },
        value);
}

std::string ProfileLine(const std::string& key, const char* op, Json value) {
    Json line;
    line["time"] = UtcNow();
    line["profile"] = key;
    line["op"] = op;
    line["value"] = std::move(value);
    return line.dump();
}

}  // namespace

AnalyticsFile::AnalyticsFile(fs::path folder, size_t sizeLimit, size_t batch)
    : folder(std::move(folder)), sizeLimit(sizeLimit), batch(batch) {
    // Capped, so a huge batch does not reserve its memory up front.
    pending.reserve(std::min(batch, kDefaultBatch));
}

AnalyticsFile::~AnalyticsFile() {
    Flush();
}

AnalyticsFile& AnalyticsFile::Install(const fs::path& folder) {
    auto& installed = GameContext::Get().Part<InstalledAnalyticsFile>();
    // Replacing an earlier file destroys it, which writes its pending lines; the sink is then
    // pointed at the new one.
    installed.file = std::make_unique<AnalyticsFile>(folder);
    Analytics::SetSink(installed.file.get());
    return *installed.file;
}

void AnalyticsFile::SendEvent(const std::string& name, const AnalyticsParams& params) {
    Json line;
    line["time"] = UtcNow();
    line["name"] = name;
    // Starts as an empty object, so an event without parameters gets {} instead of null.
    Json& values = line["params"] = Json::object();
    for (const auto& [key, value] : params) values[key] = ToJson(value);
    Add(line.dump());
}

void AnalyticsFile::IncreaseProfileCounter(const std::string& key, double delta) {
    Add(ProfileLine(key, "increment", delta));
}
void AnalyticsFile::SetProfileString(const std::string& key, const std::string& value) {
    Add(ProfileLine(key, "set", value));
}
void AnalyticsFile::SetProfileNumber(const std::string& key, double value) {
    Add(ProfileLine(key, "set", value));
}

void AnalyticsFile::Add(std::string line) {
    pending.push_back(std::move(line));
    // A batch of 0 or 1 writes each line at once.
    if (pending.size() >= batch) Flush();
}

void AnalyticsFile::Flush() {
    if (pending.empty()) return;
    if (!Write() && !warned) {
        warned = true;
        engine::LogWarning("Analytics: cannot write " + Path().string() + "; its events are dropped");
    }
    // Written or not, the lines go: a folder that stays unwritable must not grow the memory.
    pending.clear();
}

bool AnalyticsFile::Write() {
    size_t incoming = 0;
    for (const std::string& line : pending) incoming += line.size() + 1;
    RotateIfFull(incoming);
    std::ofstream out(Path(), std::ios::app | std::ios::binary);
    if (!out) return false;
    for (const std::string& line : pending) out << line << '\n';
    // Flushed before the check, since a full disk may show only when the buffer is written.
    out.flush();
    return static_cast<bool>(out);
}

void AnalyticsFile::RotateIfFull(size_t incoming) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(Path(), ec);
    // A missing file gives an error and needs no move. With a limit of 1000 and 900 bytes on disk,
    // 100 more still fit, while 101 rotate the file.
    if (ec || size + incoming <= sizeLimit) return;
    fs::rename(Path(), folder / kOldFileName, ec);  // replaces the older file
}

}  // namespace kestrel
