// Runs the render demo the way `kestrel --demo render --screenshot FILE --frames N` does, for the
// smoke test to look at.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/kestrel/AppOptions.h"
#include "apps/kestrel/Presentation.h"
#include "apps/kestrel/RenderDemo.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/time/MainLoop.h"

// Exit codes: 2 for a bad command line, 1 when the presentation cannot be installed or the
// screenshot cannot be saved, 0 otherwise.
int main(int argc, char** argv) {
    using namespace kestrel;
    app::AppOptions options;
    options.demo = "render";
    // -1 means no --quality was given and leaves the level alone; 0 is a level that can be asked
    // for.
    int quality = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value, so the loop does not read it as an option. A missing last value
        // becomes an empty string: --frames then gives 0, and --size is refused.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--headless")
            options.headless = true;
        else if (a == "--demo")
            options.demo = next();
        else if (a == "--data-dir")
            options.dataDir = next();  // nothing is stored; taken for the same command line
        else if (a == "--quality")
            quality = std::atoi(next().c_str());
        else if (a == "--screenshot")
            options.screenshot = next();
        else if (a == "--frames")
            options.frames = std::atoi(next().c_str());
        else if (a == "--size") {
            std::string s = next();
            // Both numbers must be read: "960x540" gives 2, "960x" only 1.
            if (std::sscanf(s.c_str(), "%dx%d", &options.width, &options.height) != 2) {
                std::fprintf(stderr, "render_demo_runner: bad --size %s\n", s.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "render_demo_runner: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::string error;
    bool ok = true;
    {
        // The inner scope destroys the engine before ShutdownPresentation runs below; ok and error
        // live outside it to carry the result past that point.
        engine::Engine engine;
        if (quality >= 0) engine::QualitySettings::SetLevel(quality);
        if (!app::InstallPresentation(engine, options, error)) {
            std::fprintf(stderr, "render_demo_runner: %s\n", error.c_str());
            return 1;
        }
        engine.RegisterScene(0, "RenderDemo", app::BuildRenderDemo);
        engine.LoadSceneNow(0);
        engine::MainLoopOptions loop;
        // A screenshot run takes the headless loop even without --headless. options.headless
        // itself stays as given, so InstallPresentation has seen what was really asked for.
        loop.headless = options.headless || !options.screenshot.empty();
        loop.frames = options.frames;
        engine::RunMainLoop(engine, loop, [] { return app::PresentationQuitRequested(); });
        // Saved while the engine and its scene still exist; a failure is reported only after the
        // shutdown.
        ok = app::SaveScreenshotIfAsked(options, error);
    }
    app::ShutdownPresentation();
    if (!ok) {
        std::fprintf(stderr, "render_demo_runner: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
