#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"
#include "tests/support/TempDir.h"

namespace kestrel::engine {
class Engine;
class KeyValueStore;
}  // namespace kestrel::engine

namespace kestrel {
class MatchResultsRecorder;
}

namespace kestrel::test {

// One offline match played by the autopilot, headless and wired as the game binary wires it
// (interface layout and drawing, world labels, the results recorder), in an engine, store and
// data folder of its own; shared by the whole-match tests and benchmarks.
class HeadlessMatch {
public:
    static constexpr float kFrame = 1.f / 60;
    // A match still running after this much game time is stuck.
    static constexpr float kGameSecondsCap = 3000;

    // Ready to play: the map's scene is loaded (navigation mesh included). `beforeLoad` may add
    // to the engine first.
    HeadlessMatch(Map map, Team team, uint32_t seed, const std::function<void(engine::Engine&)>& beforeLoad = {});
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // One frame; false once the match has ended, or passed the cap.
    bool Step();
    void PlayToTheEnd();

    bool Finished() const;
    int Frames() const { return frames; }
    // Game seconds of the finished match; 0 before.
    double GameSeconds() const;
    // The results document's text, or "(unfinished)".
    std::string Document() const;

private:
    // In this order, so the engine (the game) ends before its store and folder.
    TempDir dir;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine;
    MatchResultsRecorder* results = nullptr;
    float begin = 0;
    int frames = 0;
};

}  // namespace kestrel::test
