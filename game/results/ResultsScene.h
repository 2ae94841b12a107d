#pragma once

namespace kestrel::engine {
class Scene;
}

namespace kestrel {

// The results scene after every match: a canvas with the rank, new-rank reward, reward and
// scoreboard panels over a plain backdrop. The scene's own loading overlay and XP holder come
// from the build list.
class ResultsScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace kestrel
