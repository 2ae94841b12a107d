/*
 * Checks that several engines in one process keep their worlds apart, both when stepped in turn on
 * one thread and when stepped on two threads at once. A World builds a scene from a seed and a box
 * count, runs frame by frame and is then reduced to a WorldFacts, which can be compared as a
 * whole. Static entry points such as Random, Screen and Camera::Main() act on the thread's current
 * engine: the first one created there, unless an Engine::Scope names another. Code that touches a
 * world through them from outside therefore opens a scope first.
 */
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiSources.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"

namespace kestrel::test {
namespace {

using namespace engine;

// A fixed step, so that two runs of the same world can be compared exactly.
constexpr float kFrame = 1.f / 60.f;

// Rolls the current engine's dice every frame and notes which engine ran it.
class Dice final : public Component {
public:
    void Update() override {
        // The wide range makes it very unlikely that two different streams agree by chance.
        rolls.push_back(Random::Range(0, 1 << 30));
        if (&Engine::Get() != home) strayFrames++;
    }
    // Must be set before the first step; while it is null, every frame counts as stray.
    Engine* home = nullptr;
    std::vector<int> rolls;
    int strayFrames = 0;
};

// What a world did, to compare runs.
struct WorldFacts {
    std::vector<int> rolls;
    int strayFrames = 0;
    Vector3 bodyAt{0.f}, tweenedAt{0.f}, heard{0.f};
    int meshTriangles = 0, uiDraws = 0, renderers = 0, labels = 0;
    // Compares every field, the floats exactly, so two equal runs must agree to the last bit of
    // position and not just roughly.
    bool operator==(const WorldFacts&) const = default;
};

// A small world that uses what an engine keeps per world: the random stream, tweens, a falling
// body, renderers and a light, a canvas with text, world labels, a listener, screen and quality.
struct World {
    // Declared first, so it is set up before the constructor body needs it. The pointers below
    // refer to objects and a service inside this engine and do not keep them alive.
    Engine engine;
    Dice* dice = nullptr;
    Rigidbody* body = nullptr;
    Transform* tweened = nullptr;
    RenderService* render = nullptr;

    World(uint64_t seed, int boxes) {
        // This may be the thread's second engine. Without the scope, the static calls below would
        // build the scene in the first one.
        Engine::Scope scope(engine);
        Random::InitState(seed);
        TweenService::Install(engine);
        PhysicsWorld::Install(engine);
        engine.AddService(std::make_unique<AudioService>(std::make_unique<NullAudioBackend>()));
        render = engine.AddService(std::make_unique<RenderService>(std::make_unique<NullRenderDevice>()));
        render->SetUiSource(UiSources::Canvases);
        render->SetWorldLabelSource(UiSources::WorldLabels);
        // Sizes, quality level and fog are derived from the box count, so a setting that leaked
        // between worlds would show: 1 box gives a width of 321, 3 boxes give 323.
        Screen::SetSize(320 + boxes, 180);
        Canvas::SetScreenSize(320 + boxes, 180);
        QualitySettings::SetLevel(boxes % QualitySettings::kLevelCount);
        RenderSettings::Get().fog = boxes % 2 == 1;

        GameObject* eye = GameObject::Create("Eye");
        // The tag is how Camera::Main() finds this camera, on which Facts() relies.
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({float(boxes), 2, -10});
        eye->AddComponent<Camera>();
        eye->AddComponent<AudioListener>();
        GameObject::Create("Sun")->AddComponent<Light>()->SetType(LightType::Directional);

        // All boxes share one mesh and one material, which lets them be joined into one draw.
        auto mesh = MeshBuilder::Box();
        auto material = std::make_shared<Material>();
        for (int i = 0; i < boxes; ++i) {
            GameObject* box = GameObject::Create("Box");
            // Boxes stand 2 units apart from x = -3: four of them are at -3, -1, 1 and 3.
            box->GetTransform()->SetPosition({float(i) * 2 - 3, 0.5f, 0});
            auto* r = box->AddComponent<MeshRenderer>();
            r->SetMesh(mesh);
            r->SetSharedMaterial(material);
            box->AddComponent<WorldLabel>()->SetText("box " + std::to_string(i));
        }
        tweened = GameObject::Create("Mover")->GetTransform();
        // Half a second is 30 frames, so the move is over well before the 90 or 240 frames the
        // tests run.
        Tweens::Move(tweened, {float(boxes), 1, 0}, 0.5f);

        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        GameObject* crate = GameObject::Create("Crate");
        // The start height depends on the box count, so the crates of two worlds fall from
        // different heights: 5 for one box, 7 for three.
        crate->GetTransform()->SetPosition({0, 4.f + float(boxes), 0});
        crate->AddComponent<BoxCollider>();
        body = crate->AddComponent<Rigidbody>();

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* text = GameObject::Create("Score", canvas->GetTransform());
        text->AddComponent<RectTransform>()->SetSizeDelta({200, 40});
        text->AddComponent<Text>()->SetText("score " + std::to_string(seed));

        GameObject* roller = GameObject::Create("Dice");
        dice = roller->AddComponent<Dice>();
        dice->home = &engine;
    }

    // Needs no scope, as the engine makes itself current for the length of a step.
    void Step() { engine.Step(kFrame); }

    WorldFacts Facts() {
        // Camera::Main(), the component registry and the label list are looked up in the current
        // engine, so it has to be this one.
        Engine::Scope scope(engine);
        WorldFacts f;
        f.rolls = dice->rolls;
        f.strayFrames = dice->strayFrames;
        f.bodyAt = body->GetTransform()->Position();
        f.tweenedAt = tweened->Position();
        f.heard = engine.GetService<AudioService>()->ListenerPosition();
        // Triangles, not draws: boxes of one material are joined into one draw.
        if (const CameraView* view = render->LastView(Camera::Main()))
            for (const DrawItem& item : view->opaque) f.meshTriangles += int(item.mesh->Triangles(item.subMesh).size() / 3);
        f.uiDraws = render->Stats().uiDraws;
        f.renderers = int(ComponentRegistry<MeshRenderer>::Items().size());
        f.labels = int(WorldLabel::All().size());
        return f;
    }
};

// The reference run. The facts are plain values, so they outlive the world, which ends with this
// call.
WorldFacts RunAlone(uint64_t seed, int boxes, int frames) {
    World w(seed, boxes);
    for (int i = 0; i < frames; ++i) w.Step();
    return w.Facts();
}

TEST(EngineScopeTest, TheFirstEngineOfAThreadIsCurrentAndEntryPointsRunInTheirOwn) {
    EXPECT_FALSE(Engine::Exists());
    {
        Engine a;
        EXPECT_EQ(&Engine::Get(), &a);
        {
            Engine b;
            EXPECT_EQ(&Engine::Get(), &a) << "a second engine waits for a scope";
            {
                Engine::Scope scope(b);
                EXPECT_EQ(&Engine::Get(), &b);
                // Scopes nest. They end in reverse order, first back to b and then back to a.
                Engine::Scope again(a);
                EXPECT_EQ(&Engine::Get(), &a);
            }
            EXPECT_EQ(&Engine::Get(), &a) << "a scope restores the engine before it";
            Engine* seen = nullptr;
            // A scene's build function is an entry point too: it must see b although a is current
            // where the load is called.
            b.RegisterScene(0, "Probe", [&](Scene&) { seen = &Engine::Get(); });
            b.LoadSceneNow(0);
            EXPECT_EQ(seen, &b);
            EXPECT_EQ(&Engine::Get(), &a);
        }
        EXPECT_EQ(&Engine::Get(), &a);
    }
    EXPECT_FALSE(Engine::Exists());
    // With no engine on the thread, Get() throws and does not return null.
    EXPECT_THROW(Engine::Get(), std::logic_error);
}

TEST(TwoEnginesTest, SteppedInTurnOnOneThreadEachKeepsItsOwnWorld) {
    // The same seed but different box counts: the dice must agree while everything derived from
    // the count differs. The engine of a comes first, so it is the current one outside a scope.
    World a(5, 1), b(5, 3);
    Ref<Dice> diceOfA;
    {
        Engine::Scope scope(a.engine);
        diceOfA = a.dice;
    }
    for (int i = 0; i < 90; ++i) {
        a.Step();
        b.Step();
    }
    WorldFacts fa = a.Facts(), fb = b.Facts();
    EXPECT_EQ(fa.rolls.size(), 90u) << "each engine runs only its own hooks";
    EXPECT_EQ(fb.rolls.size(), 90u);
    EXPECT_EQ(fa.strayFrames + fb.strayFrames, 0) << "a hook always sees its own engine";
    EXPECT_EQ(fa.rolls, fb.rolls) << "the same seed, the same stream";
    EXPECT_EQ(fa.renderers, 1);
    EXPECT_EQ(fb.renderers, 3);
    EXPECT_EQ(fa.labels, 1);
    EXPECT_EQ(fb.labels, 3);
    // A box has 6 faces of 2 triangles, so 12 for one box and 36 for three.
    EXPECT_EQ(fa.meshTriangles, 12) << "one box";
    EXPECT_EQ(fb.meshTriangles, 36) << "three boxes";
    // The tween has long ended after 90 frames, so the mover stands on its target, whose x is the
    // box count.
    EXPECT_EQ(fa.tweenedAt, Vector3(1, 1, 0));
    EXPECT_EQ(fb.tweenedAt, Vector3(3, 1, 0));
    EXPECT_EQ(fa.heard, Vector3(1, 2, -10));
    EXPECT_EQ(fb.heard, Vector3(3, 2, -10));
    EXPECT_LT(fb.bodyAt.y, 4.f + 3) << "b's crate fell in b's physics world";

    for (World* w : {&a, &b}) {
        Engine::Scope scope(w->engine);
        EXPECT_EQ(FindObjectsOfType<Dice>().size(), 1u);
        EXPECT_EQ(FindObjectsOfType<MeshRenderer>().size(), w == &a ? 1u : 3u);
        EXPECT_EQ(TweenService::Find(), w->engine.GetService<TweenService>());
        EXPECT_EQ(AudioListener::Active()->GetTransform()->Position().x, w == &a ? 1.f : 3.f);
        EXPECT_EQ(Camera::Main()->GetGameObject()->GetScene(), w->engine.ActiveScene());
        EXPECT_EQ(Screen::Width(), w == &a ? 321 : 323);
        EXPECT_EQ(QualitySettings::GetLevel(), w == &a ? 1 : 3);
        EXPECT_TRUE(RenderSettings::Get().fog);
    }
    {
        Engine::Scope scope(a.engine);
        // Under a's scope the static getters must not reach the services of b.
        EXPECT_NE(&UiSystem::Get(), b.engine.GetService<UiSystem>());
        EXPECT_NE(&EventSystem::Get(), b.engine.GetService<EventSystem>());
    }
    {
        Engine::Scope scope(b.engine);
        // Takes place in b, under its scope; the step of b that follows gives the destruction a
        // frame to go through.
        Destroy(b.dice->GetGameObject());
    }
    b.Step();
    a.Step();
    Engine::Scope scope(a.engine);
    EXPECT_TRUE(diceOfA) << "destroying in one world leaves the other's objects alone";
    // 90 frames before and one after the destruction in b.
    EXPECT_EQ(a.dice->rolls.size(), 91u);
}

TEST(TwoEnginesTest, EachEngineDrawsTheStreamItsSeedGivesAlone) {
    std::vector<int> alone;
    {
        // This engine ends with the block, so that a below becomes the first engine of the thread.
        Engine solo;
        Random::InitState(7);
        for (int i = 0; i < 40; ++i) alone.push_back(Random::Range(0, 1 << 30));
    }
    Engine a, b;
    std::vector<int> fromA, fromB;
    for (Engine* e : {&a, &b}) {
        Engine::Scope scope(*e);
        Random::InitState(7);
    }
    // The draws alternate between the engines. If they shared one stream, each would get only
    // every other number and neither would match the solo run.
    for (int i = 0; i < 40; ++i) {
        {
            Engine::Scope scope(b);
            fromB.push_back(Random::Range(0, 1 << 30));
        }
        fromA.push_back(Random::Range(0, 1 << 30));  // a is this thread's current engine
    }
    EXPECT_EQ(fromA, alone);
    EXPECT_EQ(fromB, alone);
}

TEST(TwoEnginesTest, SeedingBeforeTheEngineExistsSeedsTheEngine) {
    // There is no engine yet, so the seed has to be kept until one is created and takes it over.
    Random::InitState(11);
    RandomGenerator expected(11);
    Engine e;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000)) << i;
}

TEST(TwoEnginesTest, TwoThreadsStepTheirEnginesAtOnceAsIfEachWereAlone) {
    constexpr int kFrames = 240;
    const WorldFacts expected3 = RunAlone(3, 2, kFrames), expected4 = RunAlone(4, 4, kFrames);
    // If both worlds gave the same facts, a mix-up between the threads would go unseen.
    ASSERT_NE(expected3, expected4);
    ASSERT_GT(expected3.uiDraws, 0) << "the text and labels were laid out and drawn";
    WorldFacts got3, got4;
    // Holds each thread until both worlds are built, so that the stepping overlaps.
    std::latch start(2);
    auto run = [&](uint64_t seed, int boxes, WorldFacts& out) {
        // Created on its own thread, so it becomes that thread's current engine.
        World w(seed, boxes);
        start.arrive_and_wait();
        for (int i = 0; i < kFrames; ++i) w.Step();
        // Each thread writes only its own result, and the results are read after both joins, so no
        // lock is needed.
        out = w.Facts();
    };
    // std::thread copies its arguments, so std::ref is needed to hand over the result by
    // reference.
    std::thread t3(run, 3, 2, std::ref(got3)), t4(run, 4, 4, std::ref(got4));
    t3.join();
    t4.join();
    EXPECT_EQ(got3, expected3);
    EXPECT_EQ(got4, expected4);
    EXPECT_FALSE(Engine::Exists()) << "the threads' engines were never this thread's";
}

}  // namespace
}  // namespace kestrel::test
