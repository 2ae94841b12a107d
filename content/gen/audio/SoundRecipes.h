#pragma once

#include <string_view>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/SoundSynth.h"

namespace kestrel::content {

// What each generated clip sounds like. Gunshots are a noise burst over a low thump, with pitch,
// length and weight by weapon class; mechanical sounds are short filtered transients in sequence.
class SoundRecipes {
public:
    static SoundSynth::Buffer WeaponSoundFor(std::string_view weaponId, WeaponSound sound);
    static SoundSynth::Buffer Knife(int variant);
    static SoundSynth::Buffer GrenadeThrow(int variant);
    static SoundSynth::Buffer GrenadeImpact();
    static SoundSynth::Buffer BotFootstep();
    static SoundSynth::Buffer BombBang();
    static SoundSynth::Buffer GgKill();
    static SoundSynth::Buffer MenuMusic();
};

}  // namespace kestrel::content
