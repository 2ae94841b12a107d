#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/IAnalyticsSink.h"

namespace kestrel {

// The local analytics backend: one JSON line per event or profile operation in
// `analytics.jsonl` of the data folder. Lines wait in memory and reach the disk at a flush, when
// a batch is full and at the end, so an event costs the game's thread no write. The file is
// rotated at a size limit keeping one older file, and a folder that cannot be written costs one
// warning and the lines of each failed write, never growing memory.
class AnalyticsFile : public IAnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOldFileName = "analytics.1.jsonl";
    static constexpr size_t kDefaultSizeLimit = 4u << 20;
    static constexpr size_t kDefaultBatch = 256;

    explicit AnalyticsFile(std::filesystem::path folder, size_t sizeLimit = kDefaultSizeLimit,
                           size_t batch = kDefaultBatch);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    // Makes one for this game, writing into `folder`, and installs it as the analytics sink.
    static AnalyticsFile& Install(const std::filesystem::path& folder);

    void SendEvent(const std::string& name, const AnalyticsParams& params) override;
    void IncreaseProfileCounter(const std::string& key, double delta) override;
    void SetProfileString(const std::string& key, const std::string& value) override;
    void SetProfileNumber(const std::string& key, double value) override;
    void Flush() override;

    size_t PendingLines() const { return pending.size(); }
    std::filesystem::path Path() const { return folder / kFileName; }

private:
    void Add(std::string line);
    bool Write();
    void RotateIfFull(size_t incoming);

    std::filesystem::path folder;
    size_t sizeLimit;
    size_t batch;
    std::vector<std::string> pending;
    bool warned = false;
};

}  // namespace kestrel
