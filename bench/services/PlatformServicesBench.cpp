// What the platform services add to the game's thread: drawing a house ad's picture (once per
// design and run) and the reminders' look at the schedule at every menu start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Texture.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"
#include "game/services/ads/HouseAdPicture.h"
#include "game/services/notifications/NotificationsManager.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

void BM_HouseAdPicture(benchmark::State& state) {
    int design = 0;
    for (auto _ : state) benchmark::DoNotOptimize(HouseAdPicture::Draw(design++));
}
BENCHMARK(BM_HouseAdPicture)->Unit(benchmark::kMillisecond);

void BM_MenuStartReminders(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("kestrel_reminders_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::Engine engine;
        auto store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        NotificationsManager::SendNotification();
        for (auto _ : state) {
            NotificationsManager::SendNotification();
            benchmark::DoNotOptimize(NotificationsManager::ShowDueNotifications());
        }
        PrefsManager::SetStore(nullptr);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_MenuStartReminders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
