/*
 * Describes each generated sound as a chain of noise bursts, tones, filters and mixes, written
 * once as templates over S. With SoundSynth a recipe makes samples; with SoundLength the same
 * calls only track lengths, so a recipe's length must not depend on sample values. Weapon sounds
 * go through WeaponSoundFor to Gunshot or Mechanical, and the latter is put together from the
 * Click, Clack, Slide and Whoosh helpers.
 */
#include "content/gen/audio/SoundRecipes.h"

#include <cmath>
#include <string>

namespace kestrel::content {

namespace {

struct GunClass {
    float thump;   // Hz of the body
    float decay;   // of the blast, seconds
    float cutoff;  // of the blast noise
    float length;
    float weight;  // thump loudness against the blast
};

// Prefixes choose the class. heavy3 has to be tested before the last line, which takes the other
// heavy weapons and any unknown id.
GunClass ClassOf(std::string_view id) {
    if (id.starts_with("pistol")) return {150, 0.05f, 5200, 0.45f, 0.6f};
    if (id.starts_with("smg")) return {180, 0.04f, 6500, 0.35f, 0.5f};
    if (id.starts_with("rifle")) return {110, 0.08f, 4800, 0.7f, 0.8f};
    if (id.starts_with("sniper")) return {70, 0.16f, 3600, 1.3f, 1.0f};
    if (id == "heavy3") return {100, 0.07f, 4400, 0.6f, 0.8f};
    return {85, 0.12f, 3000, 0.9f, 1.0f};  // shotguns
}

// 1.0 for the first weapon of a class, a little lower for each next one, so guns of one class
// still tell apart.
float PitchOf(std::string_view id) {
    // Reads only the last character, which must be a digit: "rifle3" gives 1 - 0.06 * 2 = 0.88,
    // while a two-digit number would count by its last digit.
    int n = id.empty() ? 1 : id.back() - '0';
    return 1.f - 0.06f * float(std::max(0, n - 1));
}

// Layers a short crack, the main blast, a falling low tone and a dull tail, with lengths and
// decays taken from the weapon's class.
template <class S>
typename S::Buffer Gunshot(std::string_view id) {
    using Buffer = typename S::Buffer;
    S s(std::string(id) + "_fire");
    GunClass c = ClassOf(id);
    float p = PitchOf(id);
    Buffer out = s.Silence(c.length);
    Buffer crack = s.NoiseBurst(0.02f, 0.0005f, 0.004f);
    S::HighPass(crack, 2500);
    Buffer blast = s.NoiseBurst(c.length, 0.001f, c.decay);
    // The blast grows duller as it dies away: for rifle2 the cutoff falls from 4800 * 0.94 = 4512
    // to 300.
    S::SweepLowPass(blast, c.cutoff * p, 300);
    // The tone drops from 2.2 times the thump to the thump itself, 330 to 150 Hz for pistol1.
    Buffer body = S::Tone(c.length * 0.6f, c.thump * 2.2f * p, c.thump * p, 0.001f, c.decay * 1.2f, 0.4f);
    Buffer tail = s.NoiseBurst(c.length, 0.02f, c.decay * 3.f);
    S::LowPass(tail, 700);
    S::Mix(out, crack, 0, 0.6f);
    S::Mix(out, blast, 0, 1.f);
    S::Mix(out, body, 0, c.weight);
    // The tail is as long as the clip but starts 0.01 s late, and Mix grows the buffer, so a
    // pistol shot lasts 0.46 s instead of 0.45.
    S::Mix(out, tail, 0.01f, 0.35f);
    S::Normalize(out, 0.9f);
    S::FadeOut(out, 0.05f);
    return out;
}

// A short metallic tick: a filtered transient with a ringing partial.
template <class S>
typename S::Buffer Click(S& s, float pitch, float loud = 1.f) {
    using Buffer = typename S::Buffer;
    Buffer b = s.NoiseBurst(0.03f, 0.0003f, 0.003f);
    S::HighPass(b, 1800 * pitch);
    // The ring outlasts the 0.03 s burst, so a click is 0.04 s long.
    Buffer ring = S::Tone(0.04f, 2600 * pitch, 2500 * pitch, 0.0002f, 0.008f);
    S::Mix(b, ring, 0, 0.4f);
    // Scaled after the ring is mixed in, so `loud` acts on both parts.
    S::Scale(b, loud);
    return b;
}

// A heavier knock (a magazine seating, a bolt closing).
template <class S>
typename S::Buffer Clack(S& s, float pitch) {
    using Buffer = typename S::Buffer;
    Buffer b = s.NoiseBurst(0.08f, 0.0005f, 0.012f);
    // Low-passed where Click is high-passed, which makes the knock sound heavier.
    S::LowPass(b, 2200 * pitch);
    Buffer knock = S::Tone(0.08f, 420 * pitch, 300 * pitch, 0.0005f, 0.02f, 0.5f);
    S::Mix(b, knock, 0, 0.7f);
    return b;
}

// Metal sliding on metal.
template <class S>
typename S::Buffer Slide(S& s, float seconds, float pitch) {
    using Buffer = typename S::Buffer;
    // Attack and decay are shares of the duration, so a slide of any length keeps its shape: 0.03
    // and 0.04 s for one of 0.1 s.
    Buffer b = s.NoiseBurst(seconds, seconds * 0.3f, seconds * 0.4f);
    S::HighPass(b, 900 * pitch);
    S::SweepLowPass(b, 2500 * pitch, 5000 * pitch);
    return b;
}

template <class S>
typename S::Buffer Whoosh(S& s, float seconds, float low, float high) {
    using Buffer = typename S::Buffer;
    // The attack takes 45% of the time, so the burst is loudest near the middle, where the cutoff
    // turns.
    Buffer b = s.NoiseBurst(seconds, seconds * 0.45f, seconds * 0.2f);
    // Cutoff rises then falls: the blade (or hand) passes by.
    Buffer rise = S::Slice(b, 0, b.size() / 2), fall = S::Slice(b, b.size() / 2, b.size());
    // Both sweeps meet at `high`, so the cutoff does not jump where the halves are joined.
    S::SweepLowPass(rise, low, high);
    S::SweepLowPass(fall, high, low);
    Buffer out = S::Join(rise, fall);
    S::HighPass(out, low * 0.5f);
    return out;
}

// Places the small sounds on a timeline. For most cases the buffer starts empty and Mix extends
// it, so the last piece to end sets the length.
template <class S>
typename S::Buffer Mechanical(std::string_view id, WeaponSound sound) {
    using Buffer = typename S::Buffer;
    S s(ClipNames::Weapon(id, sound));
    // Class and number both shift the pitch: heavy2 gets 0.94 * 0.8 = 0.752.
    float p = PitchOf(id) * (id.starts_with("pistol") ? 1.2f : id.starts_with("heavy") ? 0.8f : 1.f);
    Buffer out;
    switch (sound) {
        case WeaponSound::FireEmpty:
            S::Mix(out, Click(s, p), 0);
            S::Mix(out, Click(s, p * 0.8f, 0.5f), 0.035f);
            break;
        case WeaponSound::Reload:
        case WeaponSound::ReloadEmpty: {
            // Magazine out, a new one in, and (when empty) the slide racked.
            S::Mix(out, Click(s, p), 0.05f);
            S::Mix(out, Slide(s, 0.15f, p), 0.1f, 0.5f);
            S::Mix(out, Slide(s, 0.12f, p * 0.9f), 0.8f, 0.5f);
            S::Mix(out, Clack(s, p), 0.95f);
            if (sound == WeaponSound::ReloadEmpty) {
                S::Mix(out, Slide(s, 0.1f, p * 1.1f), 1.45f, 0.6f);
                S::Mix(out, Clack(s, p * 1.2f), 1.58f);
            }
            // Pads the end with silence: the last clack ends at 1.03 s of 1.3, or at 1.66 s of 1.9
            // when the slide is racked.
            out.resize(size_t(S::Samples(sound == WeaponSound::ReloadEmpty ? 1.9f : 1.3f)), 0.f);
            break;
        }
        case WeaponSound::ReloadOpen:
            S::Mix(out, Click(s, p), 0);
            S::Mix(out, Slide(s, 0.12f, p), 0.03f, 0.6f);
            break;
        case WeaponSound::ReloadInsert: {
            Buffer thump = S::Tone(0.1f, 260, 180, 0.001f, 0.025f, 0.6f);
            S::Mix(out, thump, 0);
            S::Mix(out, Click(s, p * 0.7f, 0.6f), 0.04f);
            break;
        }
        case WeaponSound::ReloadClose:
            S::Mix(out, Slide(s, 0.1f, p), 0);
            S::Mix(out, Clack(s, p), 0.1f);
            break;
        case WeaponSound::Holster:
            out = Whoosh(s, 0.3f, 300, 2200);
            S::Mix(out, Click(s, p * 0.6f, 0.4f), 0.25f);
            break;
        case WeaponSound::Unholster:
            out = Whoosh(s, 0.3f, 400, 2800);
            // Starts after the 0.3 s whoosh has ended, so the clip grows to 0.36 s; the holster
            // click falls inside its whoosh.
            S::Mix(out, Click(s, p), 0.32f);
            break;
        case WeaponSound::Bolt:
            S::Mix(out, Click(s, p), 0);
            S::Mix(out, Slide(s, 0.18f, p), 0.05f, 0.7f);
            S::Mix(out, Slide(s, 0.15f, p * 1.1f), 0.32f, 0.7f);
            S::Mix(out, Clack(s, p), 0.5f);
            break;
        // WeaponSoundFor sends Fire to Gunshot, so this case only completes the switch.
        case WeaponSound::Fire:
            break;
    }
    S::Normalize(out, 0.7f);
    S::FadeOut(out, 0.01f);
    return out;
}

// Equal temperament from A4, note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz.
float NoteHz(int midi) {
    return 440.f * std::pow(2.f, float(midi - 69) / 12.f);
}

}  // namespace

template <class S>
typename S::Buffer SoundRecipes<S>::WeaponSoundFor(std::string_view id, WeaponSound sound) {
    return sound == WeaponSound::Fire ? Gunshot<S>(id) : Mechanical<S>(id, sound);
}

template <class S>
typename S::Buffer SoundRecipes<S>::Knife(int variant) {
    S s(ClipNames::Knife(variant));
    // Variant 1 lasts 0.35 s and sweeps up from 1100; variant 2 lasts 0.4 s and starts at 1400.
    Buffer b = Whoosh(s, 0.3f + 0.05f * float(variant), 800 + 300 * float(variant), 6000);
    S::Normalize(b, 0.6f);
    return b;
}

template <class S>
typename S::Buffer SoundRecipes<S>::GrenadeThrow(int variant) {
    S s(ClipNames::GrenadeThrow(variant));
    Buffer b = Whoosh(s, 0.45f + 0.05f * float(variant), 250, 1800 + 200 * float(variant));
    S::Normalize(b, 0.6f);
    return b;
}

template <class S>
typename S::Buffer SoundRecipes<S>::GrenadeImpact() {
    S s(ClipNames::kGrenadeImpact);
    // Only the strike is this short: the partials stretch the clip to 0.3 s. Lower ones ring
    // longer, with a decay of about 0.078 s at 2110 Hz against 0.059 s at 7020 Hz.
    Buffer out = s.NoiseBurst(0.02f, 0.0002f, 0.002f);
    S::HighPass(out, 3000);
    // Inharmonic partials ring like a small metal body.
    for (float f : {2110.f, 3470.f, 5230.f, 7020.f})
        S::Mix(out, S::Tone(0.3f, f, f * 0.995f, 0.0003f, 0.05f + 60.f / f), 0, 0.4f);
    S::Normalize(out, 0.7f);
    S::FadeOut(out, 0.02f);
    return out;
}

template <class S>
typename S::Buffer SoundRecipes<S>::BotFootstep() {
    // Two steps per loop: the loop length is the walking cadence.
    S s(ClipNames::kBotFootstep);
    Buffer out = s.Silence(0.8f);
    for (float at : {0.f, 0.4f}) {
        Buffer thud = S::Tone(0.15f, 110, 60, 0.002f, 0.03f, 0.3f);
        Buffer scuff = s.NoiseBurst(0.12f, 0.003f, 0.025f);
        S::LowPass(scuff, 900);
        S::Mix(out, thud, at, 0.8f);
        S::Mix(out, scuff, at + 0.005f, 0.6f);
    }
    // The second step ends at 0.55 s, so nothing is cut now; this holds the cadence at 0.8 s even
    // if a step is made longer.
    out.resize(size_t(S::Samples(0.8f)));
    S::Normalize(out, 0.6f);
    return out;
}

template <class S>
typename S::Buffer SoundRecipes<S>::BombBang() {
    S s(ClipNames::kBombBang);
    Buffer rumble = s.NoiseBurst(3.f, 0.06f, 0.9f);
    S::SweepLowPass(rumble, 900, 120);
    Buffer sub = S::Tone(2.5f, 70, 30, 0.02f, 0.7f, 0.3f);
    Buffer out;
    S::Mix(out, rumble, 0, 1.f);
    S::Mix(out, sub, 0, 0.9f);
    S::Normalize(out, 0.95f);
    S::FadeOut(out, 0.3f);
    return out;
}

template <class S>
typename S::Buffer SoundRecipes<S>::GgKill() {
    // No synth object is needed, since the tones and mixes are static calls and there is no noise.
    Buffer out;
    // A rising major arpeggio: C5 E5 G5 C6.
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float f = NoteHz(notes[i]);
        // Notes start 0.09 s apart and overlap, each decaying more slowly than the one before. The
        // last starts at 0.27 s, so the clip lasts 0.52 s.
        S::Mix(out, S::Tone(0.25f, f, f, 0.004f, 0.08f + 0.04f * float(i), 0.8f), 0.09f * float(i));
    }
    S::Normalize(out, 0.6f);
    S::FadeOut(out, 0.05f);
    return out;
}

template <class S>
typename S::Buffer SoundRecipes<S>::MenuMusic() {
    // Four bars at 100 bpm in A minor (Am F C G), with bass, pad and arpeggio, ending where it
    // began so the loop is seamless.
    S s(ClipNames::kMenuMusic);
    const float beat = 0.6f;
    // MIDI notes, one row per bar, each as root, third and fifth; the bass below relies on the
    // root being first.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    Buffer out = s.Silence(beat * 16);
    for (int bar = 0; bar < 4; ++bar) {
        float t0 = float(bar) * beat * 4;
        const int* c = chords[bar];
        // The bass is the root an octave down: note 45, or 110 Hz, in the first bar.
        S::Mix(out, S::Tone(beat * 4, NoteHz(c[0] - 12), NoteHz(c[0] - 12), 0.02f, 1.2f, 0.6f), t0, 0.5f);
        for (int n = 0; n < 3; ++n) {
            Buffer pad = S::Tone(beat * 4, NoteHz(c[n]), NoteHz(c[n]), 0.4f, 3.f, 0.2f);
            // Each pad lasts the whole bar, so it is faded before the next chord starts.
            S::FadeOut(pad, 0.3f);
            S::Mix(out, pad, t0, 0.12f);
        }
        for (int step = 0; step < 8; ++step) {
            // Eighth notes cycle through the chord, and the second half of the bar is an octave
            // higher: 57 60 64 57, then 72 76 69 72 in the first bar.
            int note = c[step % 3] + (step >= 4 ? 12 : 0);
            S::Mix(out, S::Tone(beat * 0.5f, NoteHz(note), NoteHz(note), 0.005f, 0.12f, 0.5f),
                   t0 + float(step) * beat * 0.5f, 0.18f);
        }
        Buffer hat = s.NoiseBurst(0.05f, 0.001f, 0.01f);
        S::HighPass(hat, 6000);
        for (int b = 0; b < 4; ++b) S::Mix(out, hat, t0 + float(b) * beat + beat * 0.5f, 0.15f);
    }
    // Holds the loop to exactly 16 beats, 9.6 s, even if rounding lets a last note run a frame
    // over. There is no fade at the end, as it would be heard at each repeat.
    out.resize(size_t(S::Samples(beat * 16)));
    S::Normalize(out, 0.7f);
    return out;
}

// The template bodies are in this source file, so other files can link only to the versions
// instantiated here; another S needs its own line.
template class SoundRecipes<SoundSynth>;
template class SoundRecipes<SoundLength>;

}  // namespace kestrel::content
