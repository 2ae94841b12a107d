/*
 * Checks the whole catalogue of generated sounds: names are unique, each yields an audible clip of
 * bounded length, and the samples are the same on every run. Clips come either straight from
 * GenerateClip, which gives a new one per call, or from the shared library after
 * RegisterGeneratedClips, where each is kept. Comparing the two paths, and both with a recipe run
 * directly, shows that they produce the same sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/GeneratedClips.h"
#include "engine/audio/AudioClips.h"

namespace kestrel::test {
namespace {

using namespace content;

float Peak(const engine::AudioClip& c) {
    int peak = 0;
    // Samples are widened to int before abs because 32768, the magnitude of the lowest 16-bit
    // sample, does not fit in int16_t. A clip with no samples gives a peak of 0.
    for (int16_t s : c.Samples()) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32767.f;
}

TEST(GeneratedClipsTest, EveryNamedClipIsMadeOnceAndRegistered) {
    std::vector<std::string> names = ClipNames::All();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "names travel over the network: no duplicates";
    EXPECT_EQ(RegisterGeneratedClips(), int(names.size()));
    // The return value is the number of generated clips available, not the number newly added, so
    // repeating the call gives the same total.
    EXPECT_EQ(RegisterGeneratedClips(), int(names.size())) << "a second call adds nothing";
    for (const std::string& n : names) {
        auto clip = engine::AudioClips::Find(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->SampleRate(), 44100) << n;
        // Peak reads the samples, so this loop really synthesises every clip in the catalogue.
        EXPECT_GT(Peak(*clip), 0.1f) << n << " is not silent";
        EXPECT_LT(clip->Length(), 12.f) << n;
    }
    for (const char* fixed : {"bomb_bang", "gg_kill"})
        EXPECT_TRUE(engine::AudioClips::Contains(fixed)) << fixed;
    EXPECT_EQ(GenerateClip("no_such_clip"), nullptr);
}

TEST(GeneratedClipsTest, WeaponsHaveTheSoundsTheirActionNeeds) {
    struct Case {
        const char* id;
        bool shells;
        bool bolt;
    } cases[] = {{"pistol1", false, false}, {"heavy1", true, false},  {"heavy2", true, false},
                 {"heavy3", false, false},  {"sniper1", false, true}, {"sniper3", false, false}};
    for (const Case& c : cases) {
        // Either route counts, so the answer does not depend on whether an earlier test has filled
        // the library.
        auto has = [&](WeaponSound s) {
            return engine::AudioClips::Contains(ClipNames::Weapon(c.id, s)) ||
                   GenerateClip(ClipNames::Weapon(c.id, s)) != nullptr;
        };
        EXPECT_TRUE(has(WeaponSound::Fire)) << c.id;
        EXPECT_TRUE(has(WeaponSound::Holster)) << c.id;
        // Compared with the expected flag in both directions: a weapon without shells must not
        // have an insert sound, and likewise for the bolt.
        EXPECT_EQ(has(WeaponSound::ReloadInsert), c.shells) << c.id;
        EXPECT_EQ(has(WeaponSound::Bolt), c.bolt) << c.id;
    }
    EXPECT_EQ(ClipNames::Weapon("rifle2", WeaponSound::ReloadEmpty), "rifle2_reload_empty");
    EXPECT_EQ(ClipNames::WeaponIds().size(), 18u);
}

TEST(GeneratedClipsTest, ClipsKnowTheirExactLengthBeforeSynthesisAndSoundAsTheirRecipe) {
    for (const std::string& n : ClipNames::All()) {
        auto clip = GenerateClip(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_FALSE(clip->IsSynthesised()) << n;
        // Taken before the samples are read, so it is the promised length, which must equal what
        // the recipe really yields.
        int frames = clip->Frames();
        auto eager = engine::AudioClip::FromFloat(n, RecipeFor(n)(), 1, SoundSynth::kRate);
        EXPECT_EQ(frames, eager->Frames()) << n;
        EXPECT_EQ(clip->Samples(), eager->Samples()) << n;
    }
    // An unknown name gives an empty recipe, which must be tested before it is called.
    EXPECT_FALSE(RecipeFor("no_such_clip"));
}

TEST(GeneratedClipsTest, SynthesisIsTheSameEveryTimeAndDiffersByWeapon) {
    // Two separate clips, each synthesised by itself, so equal samples rule out randomness that
    // varies between runs.
    auto a = GenerateClip("rifle1_fire"), b = GenerateClip("rifle1_fire");
    EXPECT_EQ(a->Samples(), b->Samples());
    // Registering again is harmless and lets this test run alone.
    RegisterGeneratedClips();
    EXPECT_EQ(engine::AudioClips::Find("rifle1_fire")->Samples(), a->Samples());
    EXPECT_EQ(engine::AudioClips::Find("rifle1_fire"), engine::AudioClips::Find("rifle1_fire"))
        << "made once";
    auto sniper = GenerateClip("sniper1_fire"), pistol = GenerateClip("pistol1_fire");
    EXPECT_GT(sniper->Length(), pistol->Length()) << "a sniper's shot rings longer";
    EXPECT_NE(GenerateClip("pistol2_fire")->Samples(), pistol->Samples());
}

}  // namespace
}  // namespace kestrel::test
