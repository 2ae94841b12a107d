#pragma once

#include <string_view>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/SoundLength.h"
#include "content/gen/audio/SoundSynth.h"

namespace kestrel::content {

// What each generated clip sounds like. Gunshots are a noise burst over a low thump, with pitch,
// length and weight by weapon class; mechanical sounds are short filtered transients in sequence.
// Written once for both blocks: on SoundSynth a recipe makes the samples, on SoundLength it tells
// their count, so a clip's length can never drift from its sound.
template <class Synth>
class SoundRecipes {
public:
    using Buffer = typename Synth::Buffer;

    static Buffer WeaponSoundFor(std::string_view weaponId, WeaponSound sound);
    static Buffer Knife(int variant);
    static Buffer GrenadeThrow(int variant);
    static Buffer GrenadeImpact();
    static Buffer BotFootstep();
    static Buffer BombBang();
    static Buffer GgKill();
    static Buffer MenuMusic();
};

extern template class SoundRecipes<SoundSynth>;
extern template class SoundRecipes<SoundLength>;

}  // namespace kestrel::content
