/*
 * Checks that a clip made on demand reports its length at once, runs its maker on the first read
 * of its samples and then keeps the result. The tests count maker calls, from one thread and from
 * eight racing ones. The last test installs an audio service over SilentDevice and waits for
 * looked-up clips to be synthesised without anyone reading them. That work happens in the
 * background, so the test polls IsSynthesised instead of calling Samples, which would itself
 * trigger the maker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace kestrel::test {
namespace {

using namespace engine;

bool WaitUntilSynthesised(const AudioClip& clip) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!clip.IsSynthesised() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The flag is read once more after the loop, so a clip finished right at the deadline still
    // counts; a timeout returns false and fails the test instead of hanging it.
    return clip.IsSynthesised();
}

TEST(AudioClipTest, AClipMadeOnDemandKnowsItsLengthAndKeepsIt) {
    struct Case {
        int channels;
        // The declared 4410 frames win over what the maker returns: 9000 mono samples are cut to
        // 4410, and 3 stereo samples are padded to 4410 * 2 = 8820.
        size_t made;  // samples the maker returns
    } cases[] = {{1, 4410}, {1, 100}, {1, 9000}, {2, 8820}, {2, 3}};
    for (const Case& c : cases) {
        int calls = 0;
        AudioClip clip(
            "tone", 4410,
            [&] {
                ++calls;
                return std::vector<int16_t>(c.made, 7);
            },
            c.channels, 44100);
        EXPECT_EQ(clip.Frames(), 4410);
        EXPECT_FLOAT_EQ(clip.Length(), 0.1f);
        EXPECT_FALSE(clip.IsSynthesised());
        EXPECT_EQ(calls, 0) << "knowing the length makes nothing";
        ASSERT_EQ(clip.Samples().size(), size_t(4410 * c.channels)) << "made " << c.made;
        EXPECT_EQ(clip.Samples().front(), 7);
        EXPECT_EQ(clip.Samples().back(), c.made >= size_t(4410 * c.channels) ? 7 : 0)
            << "padded with silence";
        EXPECT_TRUE(clip.IsSynthesised());
        EXPECT_EQ(calls, 1);
    }
}

TEST(AudioClipTest, FloatSamplesMadeOnDemandMatchTheReadyClip) {
    // 1.5 and -2 lie outside the -1 to 1 range, so both ways of making a clip must treat overshoot
    // alike.
    std::vector<float> wave = {0.f, 0.5f, -0.5f, 1.5f, -2.f, 0.25f};
    auto ready = AudioClip::FromFloat("w", wave);
    auto later = AudioClip::FromFloatOnDemand("w", int(wave.size()), [&] { return wave; });
    EXPECT_TRUE(ready->IsSynthesised());
    EXPECT_EQ(later->Frames(), ready->Frames());
    EXPECT_EQ(later->Samples(), ready->Samples());
    // Identity is per clip, even when name and samples are equal.
    EXPECT_NE(later->Id(), ready->Id());
}

TEST(AudioClipTest, ReadersRacingToTheFirstReadShareOneSynthesis) {
    std::atomic<int> calls{0};
    AudioClip clip("shot", 44100, [&] {
        ++calls;
        // The delay holds the synthesis open long enough for the other readers to arrive while it
        // is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<int16_t>(44100, 3);
    });
    constexpr int kReaders = 8;
    // The latch releases all eight threads together; without it the first could finish before the
    // last had started.
    std::latch start(kReaders);
    std::vector<const int16_t*> seen(kReaders);
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[size_t(i)] = clip.Samples().data();
            EXPECT_EQ(clip.Samples().size(), 44100u);
        });
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(calls, 1);
    // Equal pointers show that the readers got one shared buffer, not equal copies.
    for (const int16_t* p : seen) EXPECT_EQ(p, seen.front());
}

// A device that plays nothing, though it is not the null backend: its service warms clips.
class SilentDevice final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    Voice CreateVoice() override { return 0; }
    void DestroyVoice(Voice) override {}
    void SetClip(Voice, const AudioClip*) override {}
    void Play(Voice) override {}
    void Pause(Voice) override {}
    void Stop(Voice) override {}
    bool IsPlaying(Voice) const override { return false; }
    void SetLooping(Voice, bool) override {}
    void SetGain(Voice, float) override {}
    void SetPosition(Voice, const Vector3&, bool) override {}
    void SetListener(const Vector3&, const Vector3&, const Vector3&) override {}
};

TEST(AudioClipTest, ASoundDeviceMakesLookedUpClipsAheadOfPlay) {
    AudioClips::Clear();
    std::atomic<int> made{0};
    AudioClips::AddSource({"early", "late", "unwarmed"}, [&](std::string_view) {
        return std::make_shared<AudioClip>("", 441, [&] {
            ++made;
            return std::vector<int16_t>(441, 1);
        });
    });
    // Looked up before any device exists, so this clip must be picked up when the service is
    // installed.
    auto early = AudioClips::Find("early");
    {
        Engine engine;
        AudioService::Install(engine, std::make_unique<SilentDevice>());
        auto late = AudioClips::Find("late");
        EXPECT_TRUE(WaitUntilSynthesised(*early)) << "made before the device came";
        EXPECT_TRUE(WaitUntilSynthesised(*late));
    }
    // The engine went out of scope above and took its service with it, so this lookup has nothing
    // to warm the clip.
    EXPECT_FALSE(AudioClips::Find("unwarmed")->IsSynthesised()) << "no device, no background work";
    EXPECT_EQ(made, 2);
    // The registered source captures the local `made` by reference, so it must not stay in the
    // shared library after the test.
    AudioClips::Clear();
}

}  // namespace
}  // namespace kestrel::test
