/*
 * Exercises KeyValueStore against real files: exact round trips, strict types, deletes, immediate
 * commits, damaged files and places that cannot be written. Many tests close a store by ending its
 * block and open the path again, so the second look comes from disk and not from memory. Damaged
 * files must be moved aside and replaced, whereas files that cannot be reached or written must be
 * left alone while the store carries on in memory. LogCapture holds each failure to a single line.
 */
#include "engine/store/KeyValueStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace kestrel::engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::int32_t, float, std::string>;

// Reads in binary so bytes compare exactly. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The captured lines that start with the given level's prefix.
std::vector<std::string> Lines(const LogCapture& log, std::string_view prefix) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}
std::vector<std::string> Warnings(const LogCapture& log) {
    return Lines(log, "warning: ");
}
std::vector<std::string> Errors(const LogCapture& log) {
    return Lines(log, "error: ");
}

// "prefs.sqlite.corrupt-yyyyMMdd-HHmmss", then "-n" when that name was taken.
bool IsMovedAsideName(std::string_view name) {
    // In shape, d stands for one digit and any other character must be a hyphen. After prefix and
    // shape only nothing or a number may follow: "-2" passes, but "-wal" does not, so a log file
    // moved along with its store is not counted as a second store.
    constexpr std::string_view prefix = "prefs.sqlite.corrupt-", shape = "dddddddd-dddddd";
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The length is checked first because the loop below indexes the name up to the end of the
    // shape.
    if (!name.starts_with(prefix) || name.size() < prefix.size() + shape.size()) return false;
    name.remove_prefix(prefix.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !digits(name.substr(i, 1)) : name[i] != '-') return false;
    name.remove_prefix(shape.size());
    return name.empty() || (name[0] == '-' && digits(name.substr(1)));
}

// Names in the folder that look like a moved-aside store file.
std::set<std::string> MovedAsideIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (IsMovedAsideName(entry.path().filename().string()))
            names.insert(entry.path().filename().string());
    return names;
}

// Permissions do not stop root, so as root the body runs in a child that has become nobody.
void RunUnprivileged(const fs::path& dir, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    // The child creates its case folders in here, which it could not do while the folder belonged
    // to root.
    ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    // Output still in the buffers would be copied into the child by fork and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups go first and the user last, because once the process has stopped being root
        // it may no longer change its groups.
        if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
            setresuid(kNobody, kNobody, kNobody) == 0)
            body();
        else
            ADD_FAILURE() << "could not become nobody";
        std::fflush(stdout);
        std::fflush(stderr);
        // Failures noted in the child stay in its copy of memory, so the exit code carries the
        // result to the parent. _exit also leaves without running the exit handlers and static
        // destructors inherited from the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so it must have exited normally as well as with
    // 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed (see above)";
}

// The members are built in the order they are declared, and each path is made from the one before,
// so temp must stay ahead of dir and dir ahead of path.
class KeyValueStoreTest : public ::testing::Test {
protected:
    std::set<std::string> MovedAside() const { return MovedAsideIn(dir); }

    test::TempDir temp;
    const fs::path dir = temp.Path();
    const fs::path path = dir / "prefs.sqlite";
};

// A variant holds one type at a time, so exactly one of the three setters runs.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Checks both that the key exists and that it reads back with its own type. The defaults passed
// here differ from the values under test, so a getter that fell back would be noticed.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    ASSERT_TRUE(store.HasKey(key));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key, 12345), *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // Comparing bits lets a NaN match itself and tells -0.0 from 0.0, neither of which the
        // float operator does.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.f)),
                  std::bit_cast<std::uint32_t>(*real));
    } else {
        EXPECT_EQ(store.GetString(key, "<default>"), std::get<std::string>(value));
    }
}

TEST_F(KeyValueStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    // Keys and strings with quotes or SQL in them must be stored as plain data. The string with a
    // zero byte is given its length, 6 + 1 + 5 = 12, since it would otherwise end at that byte.
    // The NaN carries extra bits to show that they survive too.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.negativeZero", -0.0f},
        {"float.huge", 3.4e38f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.nan", std::bit_cast<float>(0x7fc00123u)},
        {"string.empty", std::string()},
        {"string.quotes", std::string(R"(say "hi", it's ok)")},
        {"string.utf8", std::string("ünïcødé 日本語 🎯")},
        {"string.injection", std::string("'); DROP TABLE entries; --")},
        {"string.nul", std::string("before\0after", 12)},
        {"", std::string("empty key")},
        {R"(key "quoted" 'both')", 7},
        {"ключ 🔑", 8},
        {"'; DELETE FROM entries; --", 9},
    };
    {
        // The values are read once through the open store and again after it has closed, which
        // separates a failed set from a failed save.
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Path(), path);
        for (const auto& [key, value] : cases) Set(*store, key, value);
        for (const auto& [key, value] : cases) ExpectHolds(*store, key, value);
    }
    auto reopened = KeyValueStore::Open(path);
    for (const auto& [key, value] : cases) ExpectHolds(*reopened, key, value);
}

TEST_F(KeyValueStoreTest, MissingKeyOrOtherTypeReadsAsTheDefault) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "1");
    store->SetBool("on", true);
    store->SetBool("off", false);
    store->SetInt("two", 2);

    // Getters do not convert between types: an int read as a float or string gives the default.
    // Bools are stored as ints, 1 for true and 0 for false. Another int such as 2 reads as false
    // even when the default is true, but a string or float falls back to the default.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"int as float", [&] { return store->GetFloat("int", 9.f) == 9.f; }},
        {"int as string", [&] { return store->GetString("int", "d") == "d"; }},
        {"float as int", [&] { return store->GetInt("float", 7) == 7; }},
        {"string as int", [&] { return store->GetInt("string", 7) == 7; }},
        {"missing int", [&] { return store->GetInt("missing", -3) == -3; }},
        {"missing float", [&] { return store->GetFloat("missing") == 0.f; }},
        {"missing string", [&] { return store->GetString("missing").empty(); }},
        {"bool set true", [&] { return store->GetBool("on") && store->GetInt("on") == 1; }},
        {"bool set false", [&] { return !store->GetBool("off", true) && store->GetInt("off", 5) == 0; }},
        {"int 2 is not true", [&] { return !store->GetBool("two", true); }},
        {"string \"1\" as bool",
         [&] { return store->GetBool("string", true) && !store->GetBool("string", false); }},
        {"float as bool", [&] { return store->GetBool("float", true); }},
        {"missing bool", [&] { return store->GetBool("missing", true); }},
    };
    for (const auto& [name, holds] : cases) EXPECT_TRUE(holds()) << name;
}

TEST_F(KeyValueStoreTest, EachSetReplacesTheValue) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("key", 1);
        store->SetString("key", "one");
        store->SetFloat("other", 1.5f);
        store->SetInt("other", 2);
        store->SetFloat("zero", 0.f);
        // The two zeros are equal under ==, so a store that skipped writes of an equal value would
        // keep the first one. The bit check after reopening would notice.
        store->SetFloat("zero", -0.f);
        // Setting a string removed the int that was there, so a key holds one value of one type
        // and the old one cannot be read by asking for its type.
        EXPECT_EQ(store->GetInt("key", -1), -1);
        EXPECT_EQ(store->GetFloat("other", -1.f), -1.f);
    }
    auto store = KeyValueStore::Open(path);
    ExpectHolds(*store, "key", std::string("one"));
    EXPECT_EQ(store->GetInt("key", -1), -1);
    ExpectHolds(*store, "other", 2);
    EXPECT_EQ(store->GetFloat("other", -1.f), -1.f);
    ExpectHolds(*store, "zero", -0.f);
}

TEST_F(KeyValueStoreTest, DeletesReachTheFile) {
    {
        auto store = KeyValueStore::Open(path);
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->DeleteKey("a");
        // Deleting a key that was never set must do nothing and leave b and c in place.
        store->DeleteKey("never set");
        EXPECT_FALSE(store->HasKey("a"));
    }
    {
        auto store = KeyValueStore::Open(path);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        // The store stays usable after DeleteAll, and the reopened file must hold this key but
        // neither b nor c.
        store->SetInt("after", 3);
    }
    auto store = KeyValueStore::Open(path);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 3);
}

// The files are copied while the store is still open, as a crash would leave them.
TEST_F(KeyValueStoreTest, EveryWriteIsCommittedAtOnce) {
    auto first = KeyValueStore::Open(path);
    first->SetInt("kills", 3);
    first->SetString("name", "Wren");
    first->SetFloat("sensitivity", 0.75f);
    first->DeleteKey("name");

    // Both stores are open on one file. The second must see what the first wrote, and the first
    // must then see 4, so neither can answer only from values it loaded on opening.
    auto second = KeyValueStore::Open(path);
    EXPECT_EQ(second->GetInt("kills"), 3);
    second->SetInt("kills", 4);
    EXPECT_EQ(first->GetInt("kills"), 4);

    const fs::path crashed = dir / "crashed.sqlite";
    fs::copy_file(path, crashed);
    // SQLite may still hold the latest commits in the -wal file, so the copy needs it to be
    // complete. The -shm file is only an index that SQLite can rebuild, and it is left out.
    if (fs::exists(path.string() + "-wal")) fs::copy_file(path.string() + "-wal", crashed.string() + "-wal");
    auto recovered = KeyValueStore::Open(crashed);
    EXPECT_EQ(recovered->GetInt("kills"), 4);
    EXPECT_FALSE(recovered->HasKey("name"));
    EXPECT_EQ(recovered->GetFloat("sensitivity"), 0.75f);
}

// Makes a valid SQLite database with a table of another layout, to show that a file can be sound
// and still not be a store. Its bytes are returned so they can be looked for under the new name.
std::string ForeignDatabase(const fs::path& where) {
    sqlite3* db = nullptr;
    sqlite3_open(where.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'x');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadFile(where);
}

// Two hundred entries of 100 characters make the file large enough that cutting it in half loses
// real content. The store is closed first, so the data is in the main file when it is cut.
std::string TruncatedStore(const fs::path& where) {
    {
        auto store = KeyValueStore::Open(where);
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    fs::resize_file(where, fs::file_size(where) / 2);
    return ReadFile(where);
}

TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The directory flag tells the check to look at the file inside, as a folder has no bytes of
    // its own to compare. The staleWal flag puts a leftover log beside the bad file.
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> make;  // returns the bytes to find moved aside
        bool directory = false;
        bool staleWal = false;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const fs::path& p) {
             const std::string garbage(10000, 'k');
             WriteFile(p, garbage);
             return garbage;
         },
         false, true},
        {"truncated", TruncatedStore},
        {"another program's database", ForeignDatabase},
        {"directory",
         [](const fs::path& p) {
             fs::create_directory(p);
             WriteFile(p / "inside", "kept");
             return std::string();
         },
         true},
    };
    // All in one folder, within a second or so: each moved file must get a name of its own.
    std::set<std::string> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.make(path);
        if (c.staleWal) WriteFile(path.string() + "-wal", "stale wal");
        // Taken before opening, so the difference afterwards is the one name this case added.
        const std::set<std::string> before = MovedAside();
        LogCapture log;
        {
            auto store = KeyValueStore::Open(path);
            EXPECT_TRUE(store->IsPersistent());
            // key0 is one of the entries in the truncated store, so finding it would mean that
            // part of the damaged file was still in use.
            EXPECT_FALSE(store->HasKey("key0"));
            store->SetInt("fresh", 1);
        }
        // The log is still being captured here, so the single warning expected below also shows
        // that opening the replacement is quiet.
        EXPECT_EQ(KeyValueStore::Open(path)->GetInt("fresh"), 1);

        std::set<std::string> added;
        for (const auto& name : MovedAside())
            if (!before.contains(name)) added.insert(name);
        ASSERT_EQ(added.size(), 1u);
        const fs::path moved = dir / *added.begin();
        EXPECT_EQ(ReadFile(c.directory ? moved / "inside" : moved), c.directory ? "kept" : bytes);
        if (c.staleWal) {
            // The log must move along with its file and not stay beside the new database, to which
            // it does not belong.
            EXPECT_EQ(ReadFile(moved.string() + "-wal"), "stale wal");
        }
        for (const auto& old : seen) EXPECT_TRUE(fs::exists(dir / old)) << old;
        seen.insert(moved.filename().string());

        const auto warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(moved.filename().string()), std::string::npos) << warnings[0];

        // Clears the path for the next case, which makes a file or a folder of its own there.
        fs::remove(path);
    }
}

// Each case starts from a saved store in a folder of its own, then makes the place hostile.
TEST_F(KeyValueStoreTest, HostilePlacesKeepWhatCanBeReadAndTouchNothing) {
    using Make = std::function<fs::path(const fs::path& folder, const fs::path& file)>;
    // One hostile place. Where keepsValues is set, the saved file can still be read and its values
    // must show; otherwise the store starts empty.
    struct Case {
        const char* name;
        Make make;  // returns the path to open
        bool keepsValues;
        const char* reason;  // part of the warning
    };
    // Without the write bit the folder can be entered and its files read, but no new file, such as
    // a -wal, can be created in it.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    const std::vector<Case> cases = {
        {"read-only folder",
         [&](const fs::path& folder, const fs::path& file) {
             fs::permissions(folder, readOnly);
             return file;
         },
         true, "cannot write"},
        {"read-only file",
         [](const fs::path&, const fs::path& file) {
             fs::permissions(file, fs::perms::owner_read);
             return file;
         },
         true, "read-only"},
        {"-wal cannot be opened",
         [](const fs::path&, const fs::path& file) {
             // A folder already sits at the name SQLite would use for its log, so the log cannot
             // be opened although the store file itself is fine.
             fs::create_directory(file.string() + "-wal");
             return file;
         },
         true, "cannot write"},
        {"-shm cannot be opened",
         [](const fs::path&, const fs::path& file) {
             WriteFile(file.string() + "-shm", "");
             fs::permissions(file.string() + "-shm", fs::perms::none);
             return file;
         },
         true, "cannot write"},
        {"unreadable file",
         [](const fs::path&, const fs::path& file) {
             fs::permissions(file, fs::perms::none);
             return file;
         },
         false, "Permission denied"},
        {"unreadable folder",
         [](const fs::path& folder, const fs::path& file) {
             fs::permissions(folder, fs::perms::none);
             return file;
         },
         false, "Permission denied"},
        {"folder is a file",
         [](const fs::path& folder, const fs::path&) {
             WriteFile(folder / "plain", "");
             return folder / "plain" / "prefs.sqlite";
         },
         false, "Not a directory"},
        {"device as the folder",
         [](const fs::path&, const fs::path&) { return fs::path("/dev/null/prefs.sqlite"); }, false,
         "Not a directory"},
        {"device as the file", [](const fs::path&, const fs::path&) { return fs::path("/dev/null"); }, false,
         "not a regular file"},
        {"name too long",
         [](const fs::path& folder, const fs::path&) {
             // Three hundred characters is more than the 255 that common file systems allow for
             // one name.
             return folder / std::string(300, 'n') / "prefs.sqlite";
         },
         false, "too long"},
    };
    RunUnprivileged(dir, [&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.name);
            const fs::path folder = dir / ("case" + std::to_string(i));
            const fs::path file = folder / "prefs.sqlite";
            {
                auto store = KeyValueStore::Open(file);
                store->SetInt("volume", 7);
                store->SetString("name", "Wren");
            }
            // Read after the block has closed the store and before the place is made hostile, so
            // these are the bytes that must still be there at the end.
            const std::string saved = ReadFile(file);
            const fs::path where = c.make(folder, file);

            LogCapture log;
            {
                auto store = KeyValueStore::Open(where);
                EXPECT_FALSE(store->IsPersistent());
                EXPECT_EQ(store->Path(), where);
                if (c.keepsValues) {
                    ExpectHolds(*store, "volume", 7);
                    ExpectHolds(*store, "name", std::string("Wren"));
                } else {
                    EXPECT_FALSE(store->HasKey("volume"));
                }
                // Changes still work for as long as the store lives, even though nothing reaches
                // the file. They must add no log lines to the one warning given on opening.
                store->SetInt("volume", 8);
                store->DeleteKey("name");
                EXPECT_EQ(store->GetInt("volume"), 8);
                EXPECT_FALSE(store->HasKey("name"));
            }
            const auto warnings = Warnings(log);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(warnings.size(), 1u);
            for (const auto& warning : warnings) {
                EXPECT_NE(warning.find(where.string()), std::string::npos) << warning;
                EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
            }

            // The folder is opened up first, because its entries can be neither listed nor changed
            // while it is closed. Then the files are made readable for the comparison.
            fs::permissions(folder, fs::perms::owner_all);
            for (const auto& entry : fs::directory_iterator(folder))
                fs::permissions(entry.path(), fs::perms::owner_all);
            EXPECT_EQ(ReadFile(file), saved);
            // A file that merely cannot be opened or written is not treated as damaged, so it must
            // not be renamed.
            EXPECT_TRUE(MovedAsideIn(folder).empty());
        }
    });
}

TEST_F(KeyValueStoreTest, FailedWritesKeepTheValueAndLogOnce) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("volume", 1);
    // Takes the files away from under the open store, so the writes that follow fail. The store
    // was working until then, unlike the hostile places above, where the trouble shows on opening.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);

    LogCapture log;
    store->SetInt("volume", 2);
    store->SetString("name", "Wren");
    store->DeleteKey("volume");
    store->SetInt("volume", 3);
    // Four changes have failed by now, yet reads follow the latest of each: volume went from 2
    // through a delete to 3.
    EXPECT_EQ(store->GetInt("volume"), 3);
    EXPECT_EQ(store->GetString("name"), "Wren");

    const auto errors = Errors(log);
    // The first failure is logged as an error and the next three are silent, so a store that
    // writes often does not fill the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace kestrel::engine
