#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "content/gen/audio/SoundSynth.h"
#include "engine/audio/AudioClip.h"

namespace kestrel::content {

using ClipRecipe = std::function<SoundSynth::Buffer()>;

// Puts every clip ClipNames lists into the engine's clip table; each is made the first time it is
// looked up, knowing its length, and synthesised only when its samples are first read. Later calls
// change nothing. Returns how many of the names the table holds.
int RegisterGeneratedClips();
// One clip by name, synthesised on first read; none for a name that is not generated.
std::shared_ptr<engine::AudioClip> GenerateClip(std::string_view name);
// What makes the samples of a generated clip; empty for a name that is not generated.
ClipRecipe RecipeFor(std::string_view name);

}  // namespace kestrel::content
