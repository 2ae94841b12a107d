/*
 * Times committed writes and cached reads on a KeyValueStore held in a temporary folder. Each
 * benchmark builds its own TempStore before its loop, so opening the database and filling in 200
 * settings stay out of the measured time. The write loops change the value on each pass, while the
 * read loops ask for one key again and again.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        // mkdtemp overwrites the six X's in place, so the path has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "kestrel-bench-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        store = kestrel::engine::KeyValueStore::Open(dir / "prefs.sqlite");
        for (int i = 0; i < 200; ++i) store->SetInt("setting." + std::to_string(i), i);
    }
    ~TempStore() {
        // Closes the store before its folder is deleted. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<kestrel::engine::KeyValueStore> store;
};

// A changed value each time, so every iteration pays for a real committed transaction.
void BM_SetIntCommitted(benchmark::State& state) {
    TempStore temp;
    std::int32_t value = 0;
    for (auto _ : state) temp.store->SetInt("setting.volume", ++value);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
    TempStore temp;
    std::string name = "player-0000";
    std::int32_t value = 0;
    for (auto _ : state) {
        // 1000 + value % 9000 stays within 1000 to 9999, so four digits always replace four: the
        // first pass writes "player-1001".
        name.replace(7, 4, std::to_string(1000 + (++value % 9000)));
        temp.store->SetString("profile.name", name);
    }
}
BENCHMARK(BM_SetStringCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
    TempStore temp;
    for (auto _ : state) benchmark::DoNotOptimize(temp.store->GetInt("setting.100"));
}
BENCHMARK(BM_GetIntCached)->Unit(benchmark::kMicrosecond);

void BM_GetStringCached(benchmark::State& state) {
    TempStore temp;
    temp.store->SetString("profile.name", "Wren");
    for (auto _ : state) benchmark::DoNotOptimize(temp.store->GetString("profile.name"));
}
BENCHMARK(BM_GetStringCached)->Unit(benchmark::kMicrosecond);

}  // namespace
