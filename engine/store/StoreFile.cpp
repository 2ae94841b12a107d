#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace kestrel::engine::store_detail {

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

// Tells our files from any other SQLite file that happens to sit at the path.
constexpr std::int32_t kApplicationId = 0x4B535452;  // "KSTR"
constexpr std::int32_t kSchemaVersion = 1;

enum Kind : std::int64_t { kInt = 1, kFloat = 2, kString = 3 };

// Corrupt: what is at the path can never be read as our store, so it is moved aside.
// Unavailable: it may be fine but cannot be used now (busy, disk full, read-only); left alone.
enum class Failure { None, Corrupt, Unavailable };

Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our own SQL only fails this way on a foreign schema
            return Failure::Corrupt;
        case SQLITE_IOERR:
            return code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ ? Failure::Corrupt
                                                                                : Failure::Unavailable;
        default:
            return Failure::Unavailable;
    }
}

const char* TextOrEmpty(std::string_view text) {
    return text.data() ? text.data() : "";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Rows only a foreign writer could have made decode to nothing and are skipped.
std::optional<Value> Decode(sqlite3_stmt* statement) {
    const bool isInteger = sqlite3_column_type(statement, 2) == SQLITE_INTEGER;
    const std::int64_t number = sqlite3_column_int64(statement, 2);
    switch (sqlite3_column_int64(statement, 1)) {
        case kInt:
            if (isInteger && std::in_range<std::int32_t>(number)) return static_cast<std::int32_t>(number);
            break;
        case kFloat:
            if (isInteger && std::in_range<std::uint32_t>(number))
                return std::bit_cast<float>(static_cast<std::uint32_t>(number));
            break;
        case kString:
            if (sqlite3_column_type(statement, 2) == SQLITE_TEXT) return ColumnText(statement, 2);
            break;
    }
    return std::nullopt;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its companions to "<file>.corrupt-<stamp>[-n]"; a stale -wal left behind would
// be replayed into the fresh file, so a companion that cannot move fails the whole move.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + TimeStamp();
    std::filesystem::path target = base;
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = path.string() + suffix;
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, target.string() + suffix, ec);
        if (ec) {
            error = "moved it to " + target.filename().string() + " but not " +
                    companion.filename().string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// Why the path cannot hold a store at all, when that is no fault of the file: a folder that is not
// one, a name too long, a device, no permission. Such a path is left untouched.
std::optional<std::string> Unusable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return std::string(std::strerror(errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) return std::nullopt;  // a folder in its place is moved aside like a bad file
    if (!S_ISREG(info.st_mode)) return std::string("it is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    return std::nullopt;
}

// "file:" URI of the path, every byte outside the unreserved set escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

}  // namespace

// One attempt at opening the path as our store; the connection closes again unless it succeeds.
class Opener {
public:
    // How to open: for writing, read-only, or read-only without locks or the -wal (a folder where
    // SQLite can create neither).
    enum class Mode { Write, ReadOnly, Immutable };

    explicit Opener(const std::filesystem::path& path, Mode mode = Mode::Write) : path(path), mode(mode) {}

    struct Attempt {
        std::unique_ptr<StoreFile> file;
        std::vector<std::pair<std::string, Value>> entries;
        Failure failure = Failure::None;
        std::string reason;
    };

    Attempt Run() {
        attempt.file.reset(new StoreFile());
        const bool write = mode == Mode::Write;
        if (Connect() && (!write || Prepare()) && Load() && (!write || Writable())) {
            sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            return std::move(attempt);
        }
        attempt.file.reset();
        return std::move(attempt);
    }

private:
    bool Fail(Failure failure, std::string reason) {
        attempt.failure = failure;
        attempt.reason = std::move(reason);
        return false;
    }
    bool FailFromDb(int code) {
        Failure failure = Classify(code);
        // A file we can read ourselves is not what SQLite failed to open (its -wal, say, or no free handle).
        if ((code & 0xff) == SQLITE_CANTOPEN && std::ifstream(path).is_open()) failure = Failure::Unavailable;
        return Fail(failure, db() ? sqlite3_errmsg(db()) : sqlite3_errstr(code));
    }
    sqlite3* db() const { return attempt.file->db.get(); }

    bool Exec(const std::string& sql) {
        const int rc = sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || FailFromDb(sqlite3_extended_errcode(db()));
    }

    bool PrepareInto(const char* sql, StatementPtr& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK || FailFromDb(sqlite3_extended_errcode(db()));
    }

    // The first column of the first row, as text.
    std::optional<std::string> Query(const char* sql) {
        StatementPtr statement;
        if (!PrepareInto(sql, statement)) return std::nullopt;
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_ROW) return ColumnText(statement.get(), 0);
        FailFromDb(rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(db()));
        return std::nullopt;
    }

    bool Connect() {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return Fail(Failure::Corrupt, "it is a directory");
        sqlite3* raw = nullptr;
        int rc;
        if (mode == Mode::Write)
            rc = sqlite3_open_v2(path.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        else
            rc = sqlite3_open_v2(FileUri(path, mode == Mode::Immutable ? "immutable=1" : "mode=ro").c_str(),
                                 &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        attempt.file->db.reset(raw);  // a failed open still hands back a handle to close
        if (rc != SQLITE_OK) return FailFromDb(raw ? sqlite3_extended_errcode(raw) : rc);
        sqlite3_extended_result_codes(db(), 1);
        // Until the file proves to be ours, closing must not checkpoint into it or delete its -wal.
        sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db(), 1000);

        const auto tables = Query("SELECT count(*) FROM sqlite_master");
        if (!tables) return false;
        if (*tables == "0" && mode != Mode::Write) return Fail(Failure::Unavailable, "the file is empty");
        if (*tables == "0") {
            // Under a write lock, so a second process starting at the same moment cannot race us.
            return Exec("PRAGMA journal_mode=WAL") && Exec("BEGIN IMMEDIATE") &&
                   Exec(
                       "CREATE TABLE IF NOT EXISTS entries(name TEXT PRIMARY KEY NOT NULL, "
                       "kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID") &&
                   Exec("PRAGMA application_id=" + std::to_string(kApplicationId)) &&
                   Exec("PRAGMA user_version=" + std::to_string(kSchemaVersion)) && Exec("COMMIT") &&
                   Exec("PRAGMA synchronous=NORMAL");
        }
        // Checked before anything writes, so a foreign file is moved aside untouched.
        const auto applicationId = Query("PRAGMA application_id");
        if (!applicationId) return false;
        if (*applicationId != std::to_string(kApplicationId))
            return Fail(Failure::Corrupt, "not a Kestrel store");
        const auto version = Query("PRAGMA user_version");
        if (!version) return false;
        if (*version != std::to_string(kSchemaVersion))
            return Fail(Failure::Corrupt, "unknown store version " + *version);
        const auto check = Query("PRAGMA quick_check");
        if (!check) return false;
        if (*check != "ok") return Fail(Failure::Corrupt, "database disk image is malformed: " + *check);
        if (mode != Mode::Write) return true;
        return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL");
    }

    bool Prepare() {
        StoreFile& file = *attempt.file;
        return PrepareInto("INSERT OR REPLACE INTO entries(name, kind, value) VALUES(?1, ?2, ?3)",
                           file.put) &&
               PrepareInto("DELETE FROM entries WHERE name = ?1", file.erase) &&
               PrepareInto("DELETE FROM entries", file.clear);
    }

    bool Load() {
        StatementPtr select;
        if (!PrepareInto("SELECT name, kind, value FROM entries", select)) return false;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (auto value = Decode(select.get()))
                attempt.entries.emplace_back(ColumnText(select.get(), 0), std::move(*value));
        }
        return rc == SQLITE_DONE || FailFromDb(sqlite3_extended_errcode(db()));
    }

    // A read-only file still gives its values; it just cannot take new ones.
    bool Writable() {
        return sqlite3_db_readonly(db(), "main") != 1 || Fail(Failure::Unavailable, "the file is read-only");
    }

    const std::filesystem::path& path;
    const Mode mode;
    Attempt attempt;
};

namespace {

// The values of a file that cannot take writes here, when it can still be read.
std::optional<Opener::Attempt> ReadOnly(const std::filesystem::path& path) {
    for (const auto mode : {Opener::Mode::ReadOnly, Opener::Mode::Immutable}) {
        Opener::Attempt attempt = Opener(path, mode).Run();
        if (attempt.failure == Failure::None) return attempt;
    }
    return std::nullopt;
}

}  // namespace

StoreFile::OpenResult StoreFile::Open(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    const std::string name = path.string();
    const std::string inMemory = "; keeping settings in memory for this run";
    if (const auto reason = Unusable(path)) {
        LogWarning("store: cannot use " + name + " (" + *reason + ")" + inMemory);
        return {};
    }

    Opener::Attempt first = Opener(path).Run();
    if (first.failure == Failure::None) return {std::move(first.file), std::move(first.entries)};

    if (first.failure == Failure::Unavailable && Exists(path)) {
        if (auto readable = ReadOnly(path)) {
            LogWarning("store: cannot write to " + name + " (" + first.reason +
                       "); reading its values, changes last only for this run");
            return {nullptr, std::move(readable->entries)};
        }
    }
    if (first.failure == Failure::Unavailable || !Exists(path)) {
        LogError("store: cannot use " + name + " (" + first.reason + ")" + inMemory);
        return {nullptr, std::move(first.entries)};
    }
    std::string moveError;
    const auto moved = MoveAside(path, moveError);
    if (!moved) {
        LogError("store: " + name + " is unreadable (" + first.reason + ") and could not be moved aside (" +
                 moveError + ")" + inMemory);
        return {};
    }
    const std::string head =
        "store: " + name + " is unreadable (" + first.reason + "); moved it to " + moved->filename().string();
    Opener::Attempt fresh = Opener(path).Run();
    if (fresh.failure != Failure::None) {
        LogError(head + " but could not start a fresh file (" + fresh.reason + ")" + inMemory);
        return {};
    }
    LogWarning(head + " and started with defaults");
    return {std::move(fresh.file), {}};
}

StoreFile::~StoreFile() = default;

bool StoreFile::Put(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = put.get();
    sqlite3_bind_text(statement, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(statement, 2, kInt);
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // The bits, not a REAL: SQLite turns NaN into NULL and may fold -0.0 into 0.
        sqlite3_bind_int64(statement, 2, kFloat);
        sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int64(statement, 2, kString);
        sqlite3_bind_text(statement, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(statement);
}

bool StoreFile::Erase(std::string_view key) {
    sqlite3_bind_text(erase.get(), 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(erase.get());
}

bool StoreFile::Clear() {
    return Run(clear.get());
}

std::string StoreFile::LastError() const {
    return lastError;
}

bool StoreFile::Run(sqlite3_stmt* statement) {
    // In WAL mode SQLite goes on writing to an unlinked file without complaint, losing every write.
    int moved = 0;
    if (sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        lastError = "the file was moved or deleted";
        sqlite3_clear_bindings(statement);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError = sqlite3_errmsg(db.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound texts are the caller's, valid only for this call
    return rc == SQLITE_DONE;
}

}  // namespace kestrel::engine::store_detail
