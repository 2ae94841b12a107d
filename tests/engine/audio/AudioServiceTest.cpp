/*
 * Runs the audio service on the null backend, where playback is only a matter of elapsed time, and
 * checks sources, listeners, one-shots, music and the clip library. The fixture adds the service
 * to the test engine, and each test starts sounds and then steps the engine past or short of a
 * clip's length. The clip library is shared by the whole process, so the test that fills it by
 * hand clears it before and after.
 */
#include <gtest/gtest.h>

#include "content/gen/audio/GeneratedClips.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    // Half a second gives 22050 samples; the product is truncated to a whole sample count.
    return AudioClip::FromFloat(name, std::vector<float>(size_t(seconds * 44100), 0.5f));
}

TEST(AudioInstallTest, HeadlessRunsSayOnceThatSoundIsOff) {
    Engine engine;
    // Capture begins after the engine is built, so the exact comparison below sees just the lines
    // logged from Install on.
    LogCapture log;
    AudioService* installed = AudioService::Install(engine, true);
    EXPECT_TRUE(installed->IsNull());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"audio: no sound device; sound is off"}));
}

class AudioServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = engine->AddService(std::make_unique<AudioService>(std::make_unique<NullAudioBackend>()));
    }
    AudioService* audio = nullptr;
};

TEST_F(AudioServiceTest, SourcesPlayForTheirClipsLengthUnlessLooping) {
    auto* source = GameObject::Create("Bot")->AddComponent<AudioSource>();
    source->SetClip(Clip("step", 0.5f));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // The clip lasts 0.5 s: 0.25 s play here, the paused second does not count, and 0.2 s more
    // make 0.45 s, still playing. The next 0.2 s pass the end.
    StepSeconds(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    StepSeconds(1.f);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    StepSeconds(0.2f);
    EXPECT_TRUE(source->IsPlaying()) << "a pause keeps the place";
    StepSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    source->SetLoop(true);
    source->Play();
    // Two seconds is four times the clip's length, so only looping can keep it going.
    StepSeconds(2.f);
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "a disabled source goes quiet";
}

TEST_F(AudioServiceTest, TheListenerEnabledLastHears) {
    GameObject* player = GameObject::Create("Player Camera");
    player->GetTransform()->SetPosition({1, 0, 0});
    player->AddComponent<AudioListener>();
    GameObject* spectator = GameObject::Create("Spectator Camera");
    spectator->GetTransform()->SetPosition({2, 0, 0});
    auto* second = spectator->AddComponent<AudioListener>();
    // The listener's position reaches the service during a frame, so each change is followed by a
    // step before it is read.
    StepFrames(1);
    EXPECT_EQ(AudioListener::Active(), second);
    EXPECT_EQ(audio->ListenerPosition(), Vector3(2, 0, 0));
    // The first listener was never disabled, so hearing falls back to it.
    spectator->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(audio->ListenerPosition(), Vector3(1, 0, 0));
    player->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(AudioListener::Active(), nullptr);
    EXPECT_EQ(audio->ListenerPosition(), Vector3(1, 0, 0)) << "with no listener the last place is kept";
}

TEST_F(AudioServiceTest, OneShotsShareABoundedPool) {
    auto shot = Clip("shot", 0.3f);
    // Asks for eight more shots than the pool holds; the count must stop at the limit instead of
    // growing.
    for (int i = 0; i < AudioService::kMaxOneShots + 8; ++i)
        audio->PlayClipAtPoint(shot, {float(i), 0, 0}, 0.3f);
    EXPECT_EQ(audio->PlayingOneShots(), AudioService::kMaxOneShots);
    // Each shot lasts 0.3 s, so 0.5 s lets every slot come free.
    StepSeconds(0.5f);
    EXPECT_EQ(audio->PlayingOneShots(), 0);
    // A null clip and a clip with no samples must both leave the pool untouched.
    audio->PlayClipAtPoint(nullptr, {0, 0, 0});
    audio->PlayClipAtPoint(std::make_shared<AudioClip>("empty", std::vector<int16_t>{}), {0, 0, 0});
    EXPECT_EQ(audio->PlayingOneShots(), 0) << "nothing to play is no error";
}

TEST_F(AudioServiceTest, WithoutADeviceGeneratedClipsPlayOutWithoutBeingSynthesised) {
    auto bang = content::GenerateClip("bomb_bang"), music = content::GenerateClip("menu_music");
    auto* source = GameObject::Create("Bomb")->AddComponent<AudioSource>();
    source->SetClip(bang);
    source->Play();
    audio->PlayClipAtPoint(bang, {1, 0, 0});
    audio->Music().Play(music, false);
    // All three sounds start together; this stops 0.1 s before the bang's end, and the 0.2 s step
    // below carries it 0.1 s past.
    StepSeconds(bang->Length() - 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->PlayingOneShots(), 1);
    StepSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying()) << "the clip's length is known without its samples";
    EXPECT_EQ(audio->PlayingOneShots(), 0);
    // The music has been running since the bang began, so stepping its full length again is more
    // than enough to end it.
    StepSeconds(music->Length());
    EXPECT_FALSE(audio->Music().IsPlaying());
    // Reading Samples() anywhere above would synthesise the clips and defeat these two checks.
    EXPECT_FALSE(bang->IsSynthesised());
    EXPECT_FALSE(music->IsSynthesised());
}

TEST_F(AudioServiceTest, MusicPlaysOnAcrossSceneLoads) {
    engine->RegisterScene(0, "Menu", [](Scene&) {});
    engine->RegisterScene(1, "Match", [](Scene&) {});
    engine->LoadSceneNow(0);
    // Four seconds outlast the two frames stepped below, so a stop could come only from the scene
    // change.
    audio->Music().Play(Clip("music", 4.f));
    audio->Music().SetVolume(0.3f);
    engine->LoadScene(1);
    StepFrames(2);
    EXPECT_TRUE(audio->Music().IsPlaying());
    EXPECT_FLOAT_EQ(audio->Music().Volume(), 0.3f);
    // Volume is clamped at the top: 3 becomes 1.
    audio->Music().SetVolume(3.f);
    EXPECT_FLOAT_EQ(audio->Music().Volume(), 1.f);
}

TEST(AudioClipsTest, NamesAreTakenOnceAndSourcesMakeClipsOnFirstUse) {
    AudioClips::Clear();
    int made = 0;
    EXPECT_TRUE(AudioClips::Register(Clip("gg_kill", 0.1f)));
    EXPECT_FALSE(AudioClips::Register(Clip("gg_kill", 0.2f))) << "a second clip may not take the name";
    // The result counts the names actually taken: "gg_kill" already belongs to a registered clip,
    // so only "bomb_bang" is added.
    EXPECT_EQ(AudioClips::AddSource({"gg_kill", "bomb_bang"},
                                    [&](std::string_view n) {
                                        ++made;
                                        return Clip(std::string(n).c_str(), 0.3f);
                                    }),
              1);
    // Adding a source does not call its maker; that waits for a lookup.
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(AudioClips::Contains("bomb_bang"));
    // Names come back sorted, not in the order they were added.
    EXPECT_EQ(AudioClips::Names(), (std::vector<std::string>{"bomb_bang", "gg_kill"}));
    auto bang = AudioClips::Find("bomb_bang");
    ASSERT_NE(bang, nullptr);
    // The second lookup must return the very same clip, which is why `made` stays at 1.
    EXPECT_EQ(AudioClips::Find("bomb_bang"), bang);
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(AudioClips::Find("gg_kill")->Length(), 0.1f, 1e-3f) << "the registered clip keeps its name";
    EXPECT_EQ(AudioClips::Find("nothing"), nullptr);
    // Drops the source, whose maker refers to the local `made`.
    AudioClips::Clear();
}

}  // namespace
}  // namespace kestrel::test
