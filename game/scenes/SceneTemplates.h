#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The templates every scene builds on: the loading overlay and, until the pause screen is built,
// a named placeholder panel for the pause overlay.
class SceneTemplates {
public:
    static constexpr const char* kLoadingOverlay = "ui/loadingOverlay";
    // Above every other canvas.
    static constexpr int kOverlaySortOrder = 1000;

    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
