#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrel::engine {

// Internal to engine/store: the SQLite file behind a KeyValueStore.
namespace store_detail {

using Value = std::variant<std::int32_t, float, std::string>;

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One table of typed entries; every write is its own committed transaction.
class StoreFile {
public:
    struct OpenResult {
        std::unique_ptr<StoreFile> file;  // null when no file could be used this run
        std::vector<std::pair<std::string, Value>> entries;
    };

    // Never throws. A corrupt file is moved aside (never deleted) and a fresh one started; a file
    // that can only be read gives its entries with `file` null; when no file can be used at all,
    // `file` is null and nothing at the path is touched. Each outcome other than a clean open logs
    // exactly one line.
    static OpenResult Open(const std::filesystem::path& path);

    // Each returns false on failure; LastError() then says why.
    bool Put(std::string_view key, const Value& value);
    bool Erase(std::string_view key);
    bool Clear();
    std::string LastError() const;

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

private:
    StoreFile() = default;
    bool Run(sqlite3_stmt* statement);

    // Declared before the statements so they are finalized first.
    std::unique_ptr<sqlite3, SqliteCloser> db;
    StatementPtr put;
    StatementPtr erase;
    StatementPtr clear;
    std::string lastError;

    friend class Opener;
};

}  // namespace store_detail
}  // namespace kestrel::engine
