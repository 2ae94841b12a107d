#include "content/gen/audio/SoundRecipes.h"

#include <cmath>
#include <string>

namespace kestrel::content {

namespace {

using Buffer = SoundSynth::Buffer;

struct GunClass {
    float thump;   // Hz of the body
    float decay;   // of the blast, seconds
    float cutoff;  // of the blast noise
    float length;
    float weight;  // thump loudness against the blast
};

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
    int n = id.empty() ? 1 : id.back() - '0';
    return 1.f - 0.06f * float(std::max(0, n - 1));
}

Buffer Gunshot(std::string_view id) {
    SoundSynth s(std::string(id) + "_fire");
    GunClass c = ClassOf(id);
    float p = PitchOf(id);
    Buffer out = s.Silence(c.length);
    Buffer crack = s.NoiseBurst(0.02f, 0.0005f, 0.004f);
    SoundSynth::HighPass(crack, 2500);
    Buffer blast = s.NoiseBurst(c.length, 0.001f, c.decay);
    SoundSynth::SweepLowPass(blast, c.cutoff * p, 300);
    Buffer body =
        SoundSynth::Tone(c.length * 0.6f, c.thump * 2.2f * p, c.thump * p, 0.001f, c.decay * 1.2f, 0.4f);
    Buffer tail = s.NoiseBurst(c.length, 0.02f, c.decay * 3.f);
    SoundSynth::LowPass(tail, 700);
    SoundSynth::Mix(out, crack, 0, 0.6f);
    SoundSynth::Mix(out, blast, 0, 1.f);
    SoundSynth::Mix(out, body, 0, c.weight);
    SoundSynth::Mix(out, tail, 0.01f, 0.35f);
    SoundSynth::Normalize(out, 0.9f);
    SoundSynth::FadeOut(out, 0.05f);
    return out;
}

// A short metallic tick: a filtered transient with a ringing partial.
Buffer Click(SoundSynth& s, float pitch, float loud = 1.f) {
    Buffer b = s.NoiseBurst(0.03f, 0.0003f, 0.003f);
    SoundSynth::HighPass(b, 1800 * pitch);
    Buffer ring = SoundSynth::Tone(0.04f, 2600 * pitch, 2500 * pitch, 0.0002f, 0.008f);
    SoundSynth::Mix(b, ring, 0, 0.4f);
    for (float& x : b) x *= loud;
    return b;
}

// A heavier knock (a magazine seating, a bolt closing).
Buffer Clack(SoundSynth& s, float pitch) {
    Buffer b = s.NoiseBurst(0.08f, 0.0005f, 0.012f);
    SoundSynth::LowPass(b, 2200 * pitch);
    Buffer knock = SoundSynth::Tone(0.08f, 420 * pitch, 300 * pitch, 0.0005f, 0.02f, 0.5f);
    SoundSynth::Mix(b, knock, 0, 0.7f);
    return b;
}

// Metal sliding on metal.
Buffer Slide(SoundSynth& s, float seconds, float pitch) {
    Buffer b = s.NoiseBurst(seconds, seconds * 0.3f, seconds * 0.4f);
    SoundSynth::HighPass(b, 900 * pitch);
    SoundSynth::SweepLowPass(b, 2500 * pitch, 5000 * pitch);
    return b;
}

Buffer Whoosh(SoundSynth& s, float seconds, float low, float high) {
    Buffer b = s.NoiseBurst(seconds, seconds * 0.45f, seconds * 0.2f);
    // Cutoff rises then falls: the blade (or hand) passes by.
    Buffer rise(b.begin(), b.begin() + long(b.size() / 2)), fall(b.begin() + long(b.size() / 2), b.end());
    SoundSynth::SweepLowPass(rise, low, high);
    SoundSynth::SweepLowPass(fall, high, low);
    Buffer out = rise;
    out.insert(out.end(), fall.begin(), fall.end());
    SoundSynth::HighPass(out, low * 0.5f);
    return out;
}

Buffer Mechanical(std::string_view id, WeaponSound sound) {
    SoundSynth s(ClipNames::Weapon(id, sound));
    float p = PitchOf(id) * (id.starts_with("pistol") ? 1.2f : id.starts_with("heavy") ? 0.8f : 1.f);
    Buffer out;
    switch (sound) {
        case WeaponSound::FireEmpty:
            SoundSynth::Mix(out, Click(s, p), 0);
            SoundSynth::Mix(out, Click(s, p * 0.8f, 0.5f), 0.035f);
            break;
        case WeaponSound::Reload:
        case WeaponSound::ReloadEmpty: {
            // Magazine out, a new one in, and (when empty) the slide racked.
            SoundSynth::Mix(out, Click(s, p), 0.05f);
            SoundSynth::Mix(out, Slide(s, 0.15f, p), 0.1f, 0.5f);
            SoundSynth::Mix(out, Slide(s, 0.12f, p * 0.9f), 0.8f, 0.5f);
            SoundSynth::Mix(out, Clack(s, p), 0.95f);
            if (sound == WeaponSound::ReloadEmpty) {
                SoundSynth::Mix(out, Slide(s, 0.1f, p * 1.1f), 1.45f, 0.6f);
                SoundSynth::Mix(out, Clack(s, p * 1.2f), 1.58f);
            }
            out.resize(size_t(SoundSynth::Samples(sound == WeaponSound::ReloadEmpty ? 1.9f : 1.3f)), 0.f);
            break;
        }
        case WeaponSound::ReloadOpen:
            SoundSynth::Mix(out, Click(s, p), 0);
            SoundSynth::Mix(out, Slide(s, 0.12f, p), 0.03f, 0.6f);
            break;
        case WeaponSound::ReloadInsert: {
            Buffer thump = SoundSynth::Tone(0.1f, 260, 180, 0.001f, 0.025f, 0.6f);
            SoundSynth::Mix(out, thump, 0);
            SoundSynth::Mix(out, Click(s, p * 0.7f, 0.6f), 0.04f);
            break;
        }
        case WeaponSound::ReloadClose:
            SoundSynth::Mix(out, Slide(s, 0.1f, p), 0);
            SoundSynth::Mix(out, Clack(s, p), 0.1f);
            break;
        case WeaponSound::Holster:
            out = Whoosh(s, 0.3f, 300, 2200);
            SoundSynth::Mix(out, Click(s, p * 0.6f, 0.4f), 0.25f);
            break;
        case WeaponSound::Unholster:
            out = Whoosh(s, 0.3f, 400, 2800);
            SoundSynth::Mix(out, Click(s, p), 0.32f);
            break;
        case WeaponSound::Bolt:
            SoundSynth::Mix(out, Click(s, p), 0);
            SoundSynth::Mix(out, Slide(s, 0.18f, p), 0.05f, 0.7f);
            SoundSynth::Mix(out, Slide(s, 0.15f, p * 1.1f), 0.32f, 0.7f);
            SoundSynth::Mix(out, Clack(s, p), 0.5f);
            break;
        case WeaponSound::Fire:
            break;
    }
    SoundSynth::Normalize(out, 0.7f);
    SoundSynth::FadeOut(out, 0.01f);
    return out;
}

float NoteHz(int midi) {
    return 440.f * std::pow(2.f, float(midi - 69) / 12.f);
}

}  // namespace

Buffer SoundRecipes::WeaponSoundFor(std::string_view id, WeaponSound sound) {
    return sound == WeaponSound::Fire ? Gunshot(id) : Mechanical(id, sound);
}

Buffer SoundRecipes::Knife(int variant) {
    SoundSynth s(ClipNames::Knife(variant));
    Buffer b = Whoosh(s, 0.3f + 0.05f * float(variant), 800 + 300 * float(variant), 6000);
    SoundSynth::Normalize(b, 0.6f);
    return b;
}

Buffer SoundRecipes::GrenadeThrow(int variant) {
    SoundSynth s(ClipNames::GrenadeThrow(variant));
    Buffer b = Whoosh(s, 0.45f + 0.05f * float(variant), 250, 1800 + 200 * float(variant));
    SoundSynth::Normalize(b, 0.6f);
    return b;
}

Buffer SoundRecipes::GrenadeImpact() {
    SoundSynth s(ClipNames::kGrenadeImpact);
    Buffer out = s.NoiseBurst(0.02f, 0.0002f, 0.002f);
    SoundSynth::HighPass(out, 3000);
    // Inharmonic partials ring like a small metal body.
    for (float f : {2110.f, 3470.f, 5230.f, 7020.f})
        SoundSynth::Mix(out, SoundSynth::Tone(0.3f, f, f * 0.995f, 0.0003f, 0.05f + 60.f / f), 0, 0.4f);
    SoundSynth::Normalize(out, 0.7f);
    SoundSynth::FadeOut(out, 0.02f);
    return out;
}

Buffer SoundRecipes::BotFootstep() {
    // Two steps per loop: the loop length is the walking cadence.
    SoundSynth s(ClipNames::kBotFootstep);
    Buffer out = s.Silence(0.8f);
    for (float at : {0.f, 0.4f}) {
        Buffer thud = SoundSynth::Tone(0.15f, 110, 60, 0.002f, 0.03f, 0.3f);
        Buffer scuff = s.NoiseBurst(0.12f, 0.003f, 0.025f);
        SoundSynth::LowPass(scuff, 900);
        SoundSynth::Mix(out, thud, at, 0.8f);
        SoundSynth::Mix(out, scuff, at + 0.005f, 0.6f);
    }
    out.resize(size_t(SoundSynth::Samples(0.8f)));
    SoundSynth::Normalize(out, 0.6f);
    return out;
}

Buffer SoundRecipes::BombBang() {
    SoundSynth s(ClipNames::kBombBang);
    Buffer rumble = s.NoiseBurst(3.f, 0.06f, 0.9f);
    SoundSynth::SweepLowPass(rumble, 900, 120);
    Buffer sub = SoundSynth::Tone(2.5f, 70, 30, 0.02f, 0.7f, 0.3f);
    Buffer out;
    SoundSynth::Mix(out, rumble, 0, 1.f);
    SoundSynth::Mix(out, sub, 0, 0.9f);
    SoundSynth::Normalize(out, 0.95f);
    SoundSynth::FadeOut(out, 0.3f);
    return out;
}

Buffer SoundRecipes::GgKill() {
    Buffer out;
    // A rising major arpeggio: C5 E5 G5 C6.
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float f = NoteHz(notes[i]);
        SoundSynth::Mix(out, SoundSynth::Tone(0.25f, f, f, 0.004f, 0.08f + 0.04f * float(i), 0.8f),
                        0.09f * float(i));
    }
    SoundSynth::Normalize(out, 0.6f);
    SoundSynth::FadeOut(out, 0.05f);
    return out;
}

Buffer SoundRecipes::MenuMusic() {
    // Four bars at 100 bpm in A minor (Am F C G), with bass, pad and arpeggio, ending where it
    // began so the loop is seamless.
    SoundSynth s(ClipNames::kMenuMusic);
    const float beat = 0.6f;
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    Buffer out = s.Silence(beat * 16);
    for (int bar = 0; bar < 4; ++bar) {
        float t0 = float(bar) * beat * 4;
        const int* c = chords[bar];
        SoundSynth::Mix(out,
                        SoundSynth::Tone(beat * 4, NoteHz(c[0] - 12), NoteHz(c[0] - 12), 0.02f, 1.2f, 0.6f),
                        t0, 0.5f);
        for (int n = 0; n < 3; ++n) {
            Buffer pad = SoundSynth::Tone(beat * 4, NoteHz(c[n]), NoteHz(c[n]), 0.4f, 3.f, 0.2f);
            SoundSynth::FadeOut(pad, 0.3f);
            SoundSynth::Mix(out, pad, t0, 0.12f);
        }
        for (int step = 0; step < 8; ++step) {
            int note = c[step % 3] + (step >= 4 ? 12 : 0);
            SoundSynth::Mix(out,
                            SoundSynth::Tone(beat * 0.5f, NoteHz(note), NoteHz(note), 0.005f, 0.12f, 0.5f),
                            t0 + float(step) * beat * 0.5f, 0.18f);
        }
        Buffer hat = s.NoiseBurst(0.05f, 0.001f, 0.01f);
        SoundSynth::HighPass(hat, 6000);
        for (int b = 0; b < 4; ++b) SoundSynth::Mix(out, hat, t0 + float(b) * beat + beat * 0.5f, 0.15f);
    }
    out.resize(size_t(SoundSynth::Samples(beat * 16)));
    SoundSynth::Normalize(out, 0.7f);
    return out;
}

}  // namespace kestrel::content
