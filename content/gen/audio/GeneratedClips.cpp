#include "content/gen/audio/GeneratedClips.h"

#include <string>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/SoundRecipes.h"
#include "engine/audio/AudioClips.h"

namespace kestrel::content {

namespace {

bool Build(std::string_view name, SoundSynth::Buffer& out) {
    for (const std::string& id : ClipNames::WeaponIds())
        for (WeaponSound s : ClipNames::SoundsOf(id))
            if (ClipNames::Weapon(id, s) == name) {
                out = SoundRecipes::WeaponSoundFor(id, s);
                return true;
            }
    for (int i = 1; i <= ClipNames::kKnifeVariants; ++i)
        if (ClipNames::Knife(i) == name) return out = SoundRecipes::Knife(i), true;
    for (int i = 1; i <= ClipNames::kGrenadeThrowVariants; ++i)
        if (ClipNames::GrenadeThrow(i) == name) return out = SoundRecipes::GrenadeThrow(i), true;
    if (name == ClipNames::kGrenadeImpact) return out = SoundRecipes::GrenadeImpact(), true;
    if (name == ClipNames::kBotFootstep) return out = SoundRecipes::BotFootstep(), true;
    if (name == ClipNames::kBombBang) return out = SoundRecipes::BombBang(), true;
    if (name == ClipNames::kGgKill) return out = SoundRecipes::GgKill(), true;
    if (name == ClipNames::kMenuMusic) return out = SoundRecipes::MenuMusic(), true;
    return false;
}

}  // namespace

std::shared_ptr<engine::AudioClip> GenerateClip(std::string_view name) {
    SoundSynth::Buffer samples;
    if (!Build(name, samples)) return nullptr;
    return engine::AudioClip::FromFloat(std::string(name), samples, 1, SoundSynth::kRate);
}

int RegisterGeneratedClips() {
    std::vector<std::string> names = ClipNames::All();
    engine::AudioClips::AddSource(names, [](std::string_view name) { return GenerateClip(name); });
    int count = 0;
    for (const std::string& name : names) count += engine::AudioClips::Contains(name) ? 1 : 0;
    return count;
}

}  // namespace kestrel::content
