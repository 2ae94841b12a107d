/*
 * Plays a tone through the audio service into a WAV file and measures which ear hears it louder.
 * The test writes an OpenAL Soft configuration that selects the wave driver, then plays one clip
 * to the right of the listener and again to the left. After the engine is gone it reads the file
 * back, groups loud blocks into bursts and compares the energy of the two channels in each burst.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/drivers/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {
namespace {

using namespace engine;

struct Stereo {
    int rate = 0;
    // Both grow together, so one index means the same moment in either ear.
    std::vector<float> left, right;
};

// Copies with memcpy because the offset need not be aligned for T, and gives zero when the value
// would run past the end of the data.
template <class T>
T Read(const std::vector<char>& d, size_t at) {
    T v{};
    if (at + sizeof(T) <= d.size()) std::memcpy(&v, &d[at], sizeof(T));
    return v;
}

// Reads the 16-bit or 32-bit float stereo WAV that OpenAL Soft's wave writer makes.
bool ReadWave(const std::string& path, Stereo& out) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest usual header: 12 for RIFF, 8 + 16 for the format chunk and 8 for
    // the data chunk's own header.
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) != 0) return false;
    int channels = 0, bits = 0, format = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        std::string id(&d[at], 4);
        uint32_t size = Read<uint32_t>(d, at + 4);
        if (id == "fmt ") {
            format = Read<uint16_t>(d, at + 8);
            channels = Read<uint16_t>(d, at + 10);
            out.rate = int(Read<uint32_t>(d, at + 12));
            bits = Read<uint16_t>(d, at + 22);
        } else if (id == "data") {
            // The format chunk has to come before the data; otherwise channels is still 0 and the
            // read fails here.
            if (channels != 2) return false;
            // Counts stereo frames, limited to the bytes present in case the size field claims
            // more. At 16 bits, 400 bytes make 400 / 2 / 2 = 100 frames.
            size_t n = std::min<size_t>(size, d.size() - at - 8) / size_t(bits / 8) / 2;
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < 2; ++c) {
                    size_t p = at + 8 + (i * 2 + size_t(c)) * size_t(bits / 8);
                    float v = bits == 16 ? float(Read<int16_t>(d, p)) / 32768.f
                                         : (format == 1 ? float(Read<int32_t>(d, p)) / 2147483648.f
                                                        : Read<float>(d, p));
                    (c ? out.right : out.left).push_back(v);
                }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes is followed by the next after 8 +
        // 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

TEST(WaveOutputTest, AOneShotAtAPointIsLouderInTheNearerEar) {
    TempDir dir;
    std::string wave = (dir / "out.wav").string(), conf = (dir / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nhrtf=false\n[wave]\nfile=" << wave
                        << "\n";
    // Both variables must be settled before the backend opens. ALSOFT_DRIVERS would override the
    // drivers line in the configuration.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    {
        Engine engine;
        std::string error;
        auto backend = OpenAlBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
        AudioService* audio = engine.AddService(std::make_unique<AudioService>(std::move(backend)));
        GameObject* ears = GameObject::Create("Camera");
        ears->AddComponent<AudioListener>();  // at the origin, looking along +Z
        engine.Step(1.f / 60.f);
        std::vector<float> tone(size_t(0.25f * 44100));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.8f * std::sin(float(i) * 2.f * 3.14159f * 440.f / 44100.f);
        // Made on demand and looked up as the game does: the device's warmer or the first play makes it.
        AudioClips::Register(AudioClip::FromFloatOnDemand("tone", int(tone.size()), [tone] { return tone; }));
        auto clip = AudioClips::Find("tone");
        // First on the right, then on the left, with silence between.
        audio->PlayClipAtPoint(clip, {3, 0, 1}, 1.f);
        // The tone lasts 0.25 s, so this wait leaves roughly 350 ms of silence to keep the bursts
        // apart.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        audio->PlayClipAtPoint(clip, {-3, 0, 1}, 1.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_TRUE(clip->IsSynthesised());
        AudioClips::Clear();
    }
    Stereo s;
    ASSERT_TRUE(ReadWave(wave, s)) << "no stereo WAV at " << wave;
    ASSERT_GT(s.rate, 0);
    // Blocks of 10 ms that carry sound, grouped into the two bursts.
    size_t block = size_t(s.rate / 100);
    std::vector<std::pair<double, double>> bursts;
    bool inBurst = false;
    for (size_t b = 0; (b + 1) * block <= s.left.size(); ++b) {
        double l = 0, r = 0;
        for (size_t i = b * block; i < (b + 1) * block; ++i)
            l += s.left[i] * s.left[i], r += s.right[i] * s.right[i];
        // The limit is a mean energy per frame, so it scales with the block: at 44100 Hz a block
        // has 441 frames and must exceed 0.441.
        bool loud = l + r > 1e-3 * double(block);
        if (loud && !inBurst) bursts.push_back({0, 0});
        if (loud) bursts.back().first += l, bursts.back().second += r;
        inBurst = loud;
    }
    ASSERT_EQ(bursts.size(), 2u) << "two one-shots were played";
    EXPECT_GT(bursts[0].second, 2 * bursts[0].first) << "right of the listener: the right ear";
    EXPECT_GT(bursts[1].first, 2 * bursts[1].second) << "left of the listener: the left ear";
}

}  // namespace
}  // namespace kestrel::test
