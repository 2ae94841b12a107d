// Frame cost of the UI: layout and draw-list generation for a HUD-like canvas (about 100 widgets,
// 1,000 glyphs of text), and raycasts for pointer events over it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

using namespace kestrel::engine;

namespace {

// Both anchors are the same point, so the size delta is the widget's own size and the position is
// an offset from that point of the parent.
RectTransform* Widget(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = GameObject::Create("w", parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Text* Label(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, const std::string& s) {
    auto* t = Widget(parent, anchor, pos, size)->GetGameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(14);
    return t;
}

// Buttons of the touch controls, a kill feed, a score bar, a shop column, bars and timers.
struct Hud {
    // A member, so the engine exists before the constructor body creates objects, and lives as
    // long as the benchmark keeps its Hud.
    Engine engine;
    Canvas* canvas = nullptr;
    // Counted by hand during building. Besides being reported, they decide when the filler labels
    // stop and where each one goes.
    int glyphs = 0, widgets = 0;

    Hud() {
        UiSystem::Get().SetScreenSize(2400, 1080);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        Transform* r = root->GetTransform();
        auto tex = std::make_shared<Texture>(64, 64);
        auto sliced = std::make_shared<Sprite>(tex, Rect(0, 0, 64, 64), Vector2(0.5f), 100.f, Vector4(16));

        for (int i = 0; i < 40; ++i) {  // controls
            // Odd controls hang from the right edge and even ones from the left, with i % 10 as
            // column and i / 10 as row. Control 13 sits 130 left of the right edge and 70 up.
            // Columns on one side are 60 apart, but rows are only 30 apart, so the 50-unit widgets
            // overlap vertically.
            auto* img = Widget(r, {i % 2 ? 1.f : 0.f, 0}, {(i % 2 ? -1 : 1) * (40.f + 30 * (i % 10)), 40.f + 30 * (i / 10)},
                               {50, 50})
                            ->GetGameObject()
                            ->AddComponent<Image>();
            // Two of every three controls share the sliced sprite; the third is drawn as a simple
            // image.
            img->SetSprite(i % 3 ? sliced : Sprite::FromTexture(tex));
            img->SetType(i % 3 ? Image::Type::Sliced : Image::Type::Simple);
            ++widgets;
        }
        for (int i = 0; i < 10; ++i) {  // timers and bars
            auto* img = Widget(r, {0.5f, 1}, {-200.f + 40 * i, -30}, {30, 30})->GetGameObject()->AddComponent<Image>();
            img->SetType(Image::Type::Filled);
            img->SetFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
            // Fill amounts run from 0 to 0.9, so the first bar is empty.
            img->SetFillAmount(0.1f * i);
            ++widgets;
        }
        // Kill feed: a column of rows, each a horizontal group of name, icon, name.
        RectTransform* feed = Widget(r, {1, 1}, {-120, -100}, {220, 180});
        auto* column = feed->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(2);
        // Rows keep their preferred height instead of stretching: eight rows of 20 with gaps of 2
        // take 174 of the feed's 180.
        column->SetChildForceExpandHeight(false);
        for (int i = 0; i < 8; ++i) {
            RectTransform* row = Widget(feed->GetTransform(), {0, 1}, {0, 0}, {220, 20});
            row->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20);
            row->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(4);
            std::string killer = "Player_" + std::to_string(i * 7) + " [Bot]", victim = "Игрок " + std::to_string(i);
            Label(row->GetTransform(), {0, 0}, {0, 0}, {90, 20}, killer);
            Widget(row->GetTransform(), {0, 0}, {0, 0}, {20, 20})->GetGameObject()->AddComponent<Image>();
            Label(row->GetTransform(), {0, 0}, {0, 0}, {90, 20}, victim);
            // size() counts bytes, and each Cyrillic letter takes two in UTF-8, so the victim's
            // five letters and space are added as 6. Row 3 adds 15 + 6 + 1 = 22.
            glyphs += int(killer.size() + 6 + std::to_string(i).size());
            // The row itself, two labels and an icon; the feed around the rows is not counted.
            widgets += 4;
        }
        // Labels over the rest: ammo, health, money, round time, hints, chat lines.
        std::string line = "The quick brown fox jumps over the lazy dog 0123456789";
        // The feed gives 174 glyphs and each line adds 54, so 16 labels bring the total to 1,038
        // glyphs and 98 widgets.
        while (glyphs < 1000) {
            int k = widgets % 20;
            Label(r, {0, 1}, {150.f + 10 * k, -60.f - 12 * k}, {260, 40}, line);
            glyphs += int(line.size());
            ++widgets;
        }
    }
};

void BM_LayoutAndDrawList(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Get();
    size_t vertices = 0;
    for (auto _ : state) {
        // Without this the layout from the first pass could be reused, and the loop would time
        // draw lists alone.
        ui.MarkLayoutDirty();
        const auto& lists = ui.BuildDrawLists();
        vertices = lists[0].vertices.size();
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["widgets"] = hud.widgets;
    state.counters["glyphs"] = hud.glyphs;
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_LayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// The counterpart of BM_LayoutAndDrawList: nothing is marked dirty in the loop, so the difference
// between the two is the price of layout. The Hud is not read here, but has to stay alive because
// it owns the engine.
void BM_DrawListOnly(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Get();
    ui.BuildDrawLists();  // layout done for this frame
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawLists().data());
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    Hud hud;
    EventSystem& events = EventSystem::Get();
    // A first raycast outside the loop keeps one-time work out of the timing.
    events.RaycastTop({1, 1});
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer across the screen in steps of 37, so successive raycasts meet
        // different widgets. The sweep reaches 2405, just past the 2400 width, before it returns
        // to 0.
        x = x > 2400 ? 0 : x + 37;
        benchmark::DoNotOptimize(events.RaycastTop({x, 100}));
    }
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
