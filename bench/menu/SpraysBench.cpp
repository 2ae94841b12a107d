// The spray collection's cost: drawing every spray picture (cold, as the first visit to the
// market does) and listing the catalogue again (warm), a frame of the market with the whole
// catalogue while its list scrolls, and a frame of the paint shop with the preview turning.
#include <benchmark/benchmark.h>

#include "bench/menu/MenuWorld.h"
#include "content/gen/icons/sprays/SprayPictures.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/catalogue/MapsManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/market/MarketScreens.h"
#include "game/menu/paint/PaintShopScreens.h"
#include "game/sprays/SprayCatalogue.h"

namespace kestrel {
namespace {

void BM_DrawEverySprayPicture(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& design : content::SprayPictures::Designs())
            benchmark::DoNotOptimize(content::SprayPictures::Draw(design));
    state.counters["pictures"] = static_cast<double>(content::SprayPictures::Designs().size());
}
BENCHMARK(BM_DrawEverySprayPicture)->Unit(benchmark::kMillisecond);

void BM_ListTheCatalogueWarm(benchmark::State& state) {
    MenuWorld world;
    engine::Engine::Scope current(*world.engine);
    SprayCatalogue::GetAllSprayInfos();  // drawn once
    for (auto _ : state) benchmark::DoNotOptimize(SprayCatalogue::GetAllSprayInfos());
}
BENCHMARK(BM_ListTheCatalogueWarm)->Unit(benchmark::kMicrosecond);

void Enter(MenuWorld& world, Map map) {
    LoadingManager::ScenesStack().push_back(map);
    world.engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
    world.Frames(90);
}

void BM_MarketFrameWhileScrolling(benchmark::State& state) {
    MenuWorld world;
    engine::Engine::Scope current(*world.engine);
    Enter(world, Map::SpraysShop);
    auto* market = world.engine->FindObjectOfType<ShopSpraysScreen>();
    engine::ScrollRect* scroll = market ? market->scrollRect.Get() : nullptr;
    if (!scroll) {
        state.SkipWithError("no market list");
        return;
    }
    float position = 1;
    float step = -0.01f;
    for (auto _ : state) {
        // Down the whole list and back up, a hundredth of it each frame.
        position += step;
        if (position < 0 || position > 1) step = -step;
        scroll->SetVerticalNormalizedPosition(position);
        world.engine->Step(kFrame);
    }
    state.counters["items"] = static_cast<double>(market->sprayItems.size());
}
BENCHMARK(BM_MarketFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_PaintPreviewFrame(benchmark::State& state) {
    MenuWorld world;
    engine::Engine::Scope current(*world.engine);
    Enter(world, Map::WeaponPaint);
    if (!world.Tap("PaintWeapon_rifle1")) {
        state.SkipWithError("no weapon to paint");
        return;
    }
    world.Frames(120);
    auto* touch = world.engine->FindObjectOfType<ShopDetailScreenTouchManager>();
    engine::PointerEventData drag;
    drag.delta = {3, 1};
    for (auto _ : state) {
        if (touch) touch->OnDrag(drag);
        world.engine->Step(kFrame);
    }
}
BENCHMARK(BM_PaintPreviewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
