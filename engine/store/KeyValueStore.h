#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel::engine {

// What the game remembers between runs: string keys holding one 32-bit int, 32-bit float or UTF-8
// string each, kept in one SQLite file.
//
// - Reads come from memory and never touch SQLite. A missing key, or one holding another type,
//   reads as the default.
// - Every set or delete is written through at once as its own committed transaction. Setting a key
//   to the value and type it already holds writes nothing.
// - Stores opened on the same file within the process share one cache, so each sees the others'
//   writes at once; a change made by another process is seen after reopening.
// - Never throws and never loses the game's values for this run: a corrupt file is moved aside to
//   "<file>.corrupt-<yyyyMMdd-HHmmss>" (never deleted) and a fresh one started. A file that can be
//   read but not written (read-only file or folder, an unopenable -wal or -shm) gives its values and
//   keeps changes in memory. A place that cannot hold a file (no permission, a folder that is a
//   file, a device, a name too long) is left untouched and the store lives in memory. Each of these
//   logs one warning. A write that fails at run time keeps the value in memory; one error is logged
//   per run of failing writes.
// - Safe to use from several threads.
class KeyValueStore {
public:
    // Opens the store kept at path (e.g. "<data dir>/prefs.sqlite"), creating the file and its
    // folder if missing. Always gives a usable store; see IsPersistent().
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& path);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Booleans are ints: true only when the key holds exactly 1.
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The path this store was opened with.
    const std::filesystem::path& Path() const;
    // False when changes live in memory only for this run: no file could be written (a read-only
    // file still gives the values it holds).
    bool IsPersistent() const;

private:
    struct Shared;
    KeyValueStore(std::filesystem::path path, std::shared_ptr<Shared> shared);

    const std::filesystem::path path;
    std::shared_ptr<Shared> shared;
};

}  // namespace kestrel::engine
