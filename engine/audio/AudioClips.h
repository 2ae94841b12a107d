#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kestrel::engine {

// The table of named clips the game plays by name (names travel over the network, so each is
// unique and the same everywhere).
class AudioClips {
public:
    // False (and the table unchanged) when the name is empty or already taken by another clip.
    static bool Register(std::shared_ptr<AudioClip> clip);
    // None when no clip has that name.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    // Names in sorted order.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace kestrel::engine
