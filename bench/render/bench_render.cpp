// Frame cost of the render demo (simulation apart from render submission, draw calls) with the
// null device and, when a display is there (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1), with
// GL on Mesa; and text layout of 1,000 glyphs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "apps/kestrel/AppOptions.h"
#include "apps/kestrel/Presentation.h"
#include "apps/kestrel/RenderDemo.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

namespace {

using namespace kestrel;

void DemoFrame(benchmark::State& state, bool headless, int quality) {
    // Makes OpenAL Soft use its null output, so no sound device is needed. It has to be set before
    // the presentation is installed, and the last argument replaces a value already in the
    // environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    app::AppOptions options;
    options.headless = headless;
    options.width = 1280;
    options.height = 720;
    options.screenshot = "unused.png";  // allows the offscreen driver; no vsync
    engine::Engine engine;
    // Chosen before the presentation and the scene exist, so both are set up at the measured
    // level.
    engine::QualitySettings::SetLevel(quality);
    std::string error;
    // Without a usable display the GL variants are reported as skipped, with the reason, and the
    // other benchmarks still run.
    if (!app::InstallPresentation(engine, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* render = engine.GetService<engine::RenderService>();
    render->KeepFrame(-1);
    engine.RegisterScene(0, "RenderDemo", app::BuildRenderDemo);
    engine.LoadSceneNow(0);
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60.f);  // warm caches and uploads
    double total = 0, rendering = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.f / 60.f);
        // Wall time of the whole step; the renderer's own figure for the same step is summed
        // beside it, so the two can be subtracted.
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rendering += render->LastRenderSeconds();
        ++frames;
    }
    // Whatever the renderer didn't report counts as simulation. Over 100 frames, 0.6 s in all with
    // 0.45 s of rendering gives 1.5 ms and 4.5 ms a frame.
    state.counters["sim_ms"] = (total - rendering) / double(frames) * 1e3;
    state.counters["render_ms"] = rendering / double(frames) * 1e3;
    // These counts are read once after the loop, unlike the two times above, which are averages
    // over its frames.
    state.counters["draw_calls"] = render->Stats().drawCalls;
    state.counters["mesh_draws"] = render->Stats().meshDraws;
    state.counters["shadow_draws"] = render->Stats().shadowDraws;
    state.counters["ui_draws"] = render->Stats().uiDraws;
    state.counters["triangles"] = render->Stats().triangles;
    // Called while the engine is still alive; it is destroyed only when the function returns.
    app::ShutdownPresentation();
}

// The argument is the quality level (3 is the default).
void BM_DemoFrameNullDevice(benchmark::State& state) {
    DemoFrame(state, true, int(state.range(0)));
}
void BM_DemoFrameGl1280x720(benchmark::State& state) {
    DemoFrame(state, false, int(state.range(0)));
}
BENCHMARK(BM_DemoFrameNullDevice)->Arg(3)->Unit(benchmark::kMillisecond);
// Measured in wall time because Mesa's software renderer works on threads of its own, which the
// main thread's CPU time would miss.
BENCHMARK(BM_DemoFrameGl1280x720)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextLayout1000Glyphs(benchmark::State& state) {
    engine::Engine engine;  // fonts are per engine
    auto font = engine::FontLibrary::Default();
    if (!font) {
        state.SkipWithError("no default font");
        return;
    }
    std::string text;
    while (text.size() < 1000) text += "Round won by counter-terrorists. Раунд выигран, бомба обезврежена. ";
    // Decoded once outside the loop, so the time is that of layout alone. The text mixes Latin and
    // Cyrillic, so both scripts are looked up in the font.
    std::u32string cps = engine::utf8::Decode(text).substr(0, 1000);
    engine::TextSettings settings;
    settings.fontSize = 16;
    for (auto _ : state) {
        auto layout = engine::TextLayout::Layout(*font, cps, settings, engine::Rect(0, 0, 600, 2000));
        benchmark::DoNotOptimize(layout);
    }
    // Items are code points, taken from the decoded length, so the reported rate is code points
    // laid out per second.
    state.SetItemsProcessed(state.iterations() * int64_t(cps.size()));
}
BENCHMARK(BM_TextLayout1000Glyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
