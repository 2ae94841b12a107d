/*
 * Connects clip names to the recipes that synthesise them and registers the clips with the engine.
 * A name is looked up twice: once with SoundLength, to learn the clip's length at once, and once
 * with SoundSynth, for the function that makes the samples later.
 */
#include "content/gen/audio/GeneratedClips.h"

#include <string>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/SoundRecipes.h"
#include "engine/audio/AudioClips.h"

namespace kestrel::content {

namespace {

// Finds the recipe by rebuilding each known name and comparing. The returned function captures its
// id and sound or its variant by value, so it does not depend on `name` staying alive.
template <class S>
std::function<typename S::Buffer()> Recipe(std::string_view name) {
    using R = SoundRecipes<S>;
    for (const std::string& id : ClipNames::WeaponIds())
        for (WeaponSound s : ClipNames::SoundsOf(id))
            if (ClipNames::Weapon(id, s) == name) return [id, s] { return R::WeaponSoundFor(id, s); };
    for (int i = 1; i <= ClipNames::kKnifeVariants; ++i)
        if (ClipNames::Knife(i) == name) return [i] { return R::Knife(i); };
    for (int i = 1; i <= ClipNames::kGrenadeThrowVariants; ++i)
        if (ClipNames::GrenadeThrow(i) == name) return [i] { return R::GrenadeThrow(i); };
    if (name == ClipNames::kGrenadeImpact) return R::GrenadeImpact;
    if (name == ClipNames::kBotFootstep) return R::BotFootstep;
    if (name == ClipNames::kBombBang) return R::BombBang;
    if (name == ClipNames::kGgKill) return R::GgKill;
    if (name == ClipNames::kMenuMusic) return R::MenuMusic;
    return {};
}

}  // namespace

ClipRecipe RecipeFor(std::string_view name) {
    return Recipe<SoundSynth>(name);
}

std::shared_ptr<engine::AudioClip> GenerateClip(std::string_view name) {
    // Calling this runs the recipe on lengths alone, so both versions of a recipe must agree on
    // the frame count.
    auto length = Recipe<SoundLength>(name);
    if (!length) return nullptr;
    return engine::AudioClip::FromFloatOnDemand(std::string(name), int(length().size()), RecipeFor(name), 1,
                                                SoundSynth::kRate);
}

int RegisterGeneratedClips() {
    std::vector<std::string> names = ClipNames::All();
    engine::AudioClips::AddSource(names, [](std::string_view name) { return GenerateClip(name); });
    int count = 0;
    // Asks the table instead of trusting the list, so a name it does not hold lowers the result.
    for (const std::string& name : names) count += engine::AudioClips::Contains(name) ? 1 : 0;
    return count;
}

}  // namespace kestrel::content
