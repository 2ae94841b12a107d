#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace kestrel::content {

// Synthesises every clip ClipNames lists and registers it in the engine's clip table (once per
// process; later calls change nothing). Returns how many clips the table holds from here.
int RegisterGeneratedClips();
// One clip by name; none for a name that is not generated.
std::shared_ptr<engine::AudioClip> GenerateClip(std::string_view name);

}  // namespace kestrel::content
