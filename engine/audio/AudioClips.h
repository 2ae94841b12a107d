#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kestrel::engine {

class ClipWarmer;

// The table of named clips the game plays by name (names travel over the network, so each is
// unique and the same everywhere). Clips come registered, or from a source that makes a named clip
// the first time it is asked for, so start-up does not pay for sounds a run never plays. One table
// serves every engine of the process (a clip never changes once made); any thread may use it.
class AudioClips {
public:
    using Generator = std::function<std::shared_ptr<AudioClip>(std::string_view name)>;

    // False (and the table unchanged) when the name is empty or already taken by another clip.
    static bool Register(std::shared_ptr<AudioClip> clip);
    // Names `generator` can make; names already taken are left to their owner. Returns how many
    // names the source added.
    static int AddSource(const std::vector<std::string>& names, Generator generator);
    // None when no clip has that name.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static bool Contains(std::string_view name);
    // Names in sorted order, made or not yet made.
    static std::vector<std::string> Names();
    static void Clear();
    // Hands every clip made so far to `warmer` (a sound device's, as it starts); clips made later
    // go to the warmer of the engine current when they are made, if its audio has one.
    static void WarmAll(ClipWarmer& warmer);
};

}  // namespace kestrel::engine
