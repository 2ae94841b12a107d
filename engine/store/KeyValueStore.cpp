/*
 * Answers reads from a memory cache filled when the file is opened, and passes each change to the
 * file at once. Stores opened on the same file hold one Shared between them, so a value set
 * through one is visible through the others. The mutex in Shared guards the cache and the file
 * together, while a separate one guards the registry of open files. A change the file refuses
 * still counts in memory.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace kestrel::engine {

using store_detail::Value;

namespace {

// is_transparent, together with std::equal_to<>, lets the cache be searched by string_view without
// building a std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Bitwise for floats, so -0.0 replaces 0.0 and a NaN is not written again and again.
bool Same(const Value& a, const Value& b) {
    // The type is part of the value: replacing int 1 with float 1.0 is a change and gets written.
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

// The state behind all stores on one file. Its public operations take the mutex themselves;
// Written expects the caller to hold it.
struct KeyValueStore::Shared {
    struct Entry {
        Value value;
        bool saved;  // false while the file lacks it, so the next identical set retries
    };

    explicit Shared(std::filesystem::path where) : path(std::move(where)) {
        auto opened = store_detail::StoreFile::Open(path);
        file = std::move(opened.file);
        for (auto& [key, value] : opened.entries)
            cache.insert_or_assign(std::move(key), Entry{std::move(value), true});
    }

    template <typename T>
    std::optional<T> Get(std::string_view key) const {
        std::lock_guard lock(mutex);
        const auto it = cache.find(key);
        if (it == cache.end()) return std::nullopt;
        // There is no conversion between types: asking for an int under a key that holds a float
        // gives nothing, so the caller's default is used.
        const auto* value = std::get_if<T>(&it->second.value);
        // Returns a copy, because another thread may change the entry once the lock is released.
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    void Set(std::string_view key, Value value) {
        std::lock_guard lock(mutex);
        const auto it = cache.find(key);
        if (it != cache.end() && it->second.saved && Same(it->second.value, value)) return;
        // The file is written before the value is moved into the cache. Without a file this is
        // false, so the entry stays unsaved.
        const bool saved = file && Written(file->Put(key, value), "save \"" + std::string(key) + "\"");
        if (it == cache.end())
            cache.emplace(std::string(key), Entry{std::move(value), saved});
        else
            it->second = Entry{std::move(value), saved};
    }

    void Delete(std::string_view key) {
        std::lock_guard lock(mutex);
        // The key leaves memory even if the file erase below fails. The file is asked even when
        // the cache lacks the key, so repeating a delete retries it.
        if (const auto it = cache.find(key); it != cache.end()) cache.erase(it);
        if (file) Written(file->Erase(key), "delete \"" + std::string(key) + "\"");
    }

    void Clear() {
        std::lock_guard lock(mutex);
        cache.clear();
        if (file) Written(file->Clear(), "delete all keys");
    }

    // Logs the first failure of a run of failures only: a full disk must not flood the log every frame.
    bool Written(bool ok, const std::string& action) {
        if (ok) {
            // A success ends the run of failures, so the next failure is logged again.
            failing = false;
            return true;
        }
        // The message reads file->LastError(), so this may be called only when there is a file.
        if (!failing)
            LogError("store: could not " + action + " in " + path.string() + " (" + file->LastError() +
                     "); keeping the change in memory for this run");
        failing = true;
        return false;
    }

    const std::filesystem::path path;
    mutable std::mutex mutex;
    std::unique_ptr<store_detail::StoreFile> file;  // null: memory only for this run
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> cache;
    bool failing = false;
};

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& path) {
    static std::mutex registryMutex;
    // Weak pointers let a Shared, and its file, go away with the last store using it.
    static std::map<std::filesystem::path, std::weak_ptr<Shared>> registry;

    std::error_code ec;
    // Different spellings of one path must find the same Shared, as with "a/../b" and "b". The
    // file need not exist yet; if resolving fails, the path is tidied as text only.
    std::filesystem::path identity = std::filesystem::weakly_canonical(path, ec);
    if (ec) identity = path.lexically_normal();

    // Held while Shared is constructed too, so two threads opening the same file cannot each
    // create one.
    std::lock_guard lock(registryMutex);
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    // A new key gets an empty weak pointer here, whose lock() is null, just like an unknown file.
    std::shared_ptr<Shared> shared = registry[identity].lock();
    if (!shared) {
        shared = std::make_shared<Shared>(path);
        registry[identity] = shared;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, std::move(shared)));
}

KeyValueStore::KeyValueStore(std::filesystem::path path, std::shared_ptr<Shared> shared)
    : path(std::move(path)), shared(std::move(shared)) {}
KeyValueStore::~KeyValueStore() = default;

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return shared->Get<std::int32_t>(key).value_or(defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return shared->Get<float>(key).value_or(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (auto value = shared->Get<std::string>(key)) return std::move(*value);
    return std::string(defaultValue);
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    const auto value = shared->Get<std::int32_t>(key);
    // Only 1 is true: a stored 2 reads as false, and the default serves only when no int is held.
    return value ? *value == 1 : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    shared->Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    shared->Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    shared->Set(key, std::string(value));
}
void KeyValueStore::SetBool(std::string_view key, bool value) {
    // Stored as an int32, so GetInt reads the same key as 1 or 0.
    shared->Set(key, std::int32_t{value ? 1 : 0});
}

bool KeyValueStore::HasKey(std::string_view key) const {
    // Looks at the cache directly, so it must lock here. A key of any type counts, so a typed
    // getter may still return its default.
    std::lock_guard lock(shared->mutex);
    return shared->cache.find(key) != shared->cache.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    shared->Delete(key);
}
void KeyValueStore::DeleteAll() {
    shared->Clear();
}

const std::filesystem::path& KeyValueStore::Path() const {
    // The path as given to this Open call; Shared keeps the one it was first opened with.
    return path;
}

// The file is settled when the store opens and never changes after.
bool KeyValueStore::IsPersistent() const {
    return shared->file != nullptr;
}

}  // namespace kestrel::engine
