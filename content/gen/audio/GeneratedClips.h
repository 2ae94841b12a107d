#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace kestrel::content {

// Puts every clip ClipNames lists into the engine's clip table; each is synthesised the first
// time it is looked up. Later calls change nothing. Returns how many of the names the table holds.
int RegisterGeneratedClips();
// One clip by name; none for a name that is not generated.
std::shared_ptr<engine::AudioClip> GenerateClip(std::string_view name);

}  // namespace kestrel::content
