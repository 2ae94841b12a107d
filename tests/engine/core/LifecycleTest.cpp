/*
 * Pins down when component hooks run: on creation, activation, enabling, destruction,
 * instantiation from a template and scene change. Recorder components append "id.Hook" lines to
 * one journal, and a test calls Take to compare and empty it after each action. Earlier lines must
 * be taken first, or they show up in the next comparison. Step lengths matter too, because
 * FixedUpdate runs only when 0.02 s of time has built up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace kestrel::engine;
using kestrel::test::EngineTest;

namespace {

// Shared by all recorders, so the order between different objects is kept as well as the order
// within one.
std::vector<std::string> journal;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void FixedUpdate() override { journal.push_back(id + ".FixedUpdate"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

struct Early : Component {
    // Lower values run earlier; Recorder declares none and so comes after this.
    static constexpr int kExecutionOrder = -100;
    void Awake() override { journal.push_back("early.Awake"); }
};

// Reads what its template set up around it during Awake.
struct ParentProbe : Component {
    bool sawParent = false;
    bool sawSibling = false;
    void Awake() override {
        sawParent = GetTransform()->Parent() != nullptr;
        sawSibling = GetComponent<Recorder>() != nullptr;
    }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal outlives each test, so lines left by the previous one are dropped here.
        journal.clear();
    }
    std::vector<std::string> Take() {
        auto j = journal;
        journal.clear();
        return j;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    // 0.02 s frames: exactly one physics step per frame, before Update.
    engine->Step(0.02f);
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // Half a physics step: no FixedUpdate this frame, but the time is carried over and the next
    // 0.01 s completes the 0.02 s.
    engine->Step(0.01f);
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
    engine->Step(0.01f);
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    auto* go = GameObject::Create("a");
    // Deactivated before the component is added; otherwise Awake and OnEnable would run inside
    // AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    // Awake belongs to the first activation only; later toggles give just OnDisable and OnEnable.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    // Discards Awake, OnEnable and OnDisable, so the frame below must leave the journal empty.
    Take();
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    // FixedUpdate shows up after a step of just 0.005 s because time left over from the earlier
    // frame counts towards it.
    engine->Step(0.005f);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndFreesAtEndOfFrame) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    Take();
    Destroy(child);
    // References turn null as soon as Destroy is called, though the object itself is not freed
    // until the frame ends.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(Take().empty()) << "hooks of a destroyed object run at the end of the frame";
    // Still counted among the children until freed.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
    // Searches skip a destroyed object at once, unlike the child count above.
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
    engine->Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

TEST_F(LifecycleTest, DestroyAfterDelayAndDestroyingComponentOnly) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the further 0.1 s makes 0.55 s and passes it.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);

    auto* keep = GameObject::Create("keep");
    auto* rc = keep->AddComponent<Recorder>("k");
    Ref<Recorder> rcRef(rc);
    Destroy(rc);
    EXPECT_FALSE(rcRef);
    // The component is gone from lookups before the frame ends, while its object lives on.
    EXPECT_EQ(keep->GetComponent<Recorder>(), nullptr);
    engine->Step(kFrame);
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_TRUE(keep->Components().size() == 1);  // the transform
    (void)r;
}

TEST_F(LifecycleTest, TemplateHooksRunInsideInstantiateWithParentAndExecutionOrder) {
    engine->GetResources().RegisterTemplate("things/probe", [](GameObject& root) {
        root.AddComponent<Recorder>("t");
        root.AddComponent<ParentProbe>();
        // Early is added last and on a child, so only its execution order can bring its Awake to
        // the front.
        auto* child = GameObject::Create("child", root.GetTransform());
        child->AddComponent<Early>();
    });
    auto* holder = GameObject::Create("holder");
    Take();
    GameObject* made = Instantiate("things/probe", holder->GetTransform());
    ASSERT_NE(made, nullptr);
    // The object takes the last part of the resource path as its name.
    EXPECT_EQ(made->Name(), "probe");
    // No hook may run while the template is still being built: Recorder was added first, yet
    // "early.Awake" leads.
    EXPECT_EQ(Take(), (Lines{"early.Awake", "t.Awake", "t.OnEnable"}));
    auto* probe = made->GetComponent<ParentProbe>();
    // The parent is set before Awake runs, so hooks can rely on it.
    EXPECT_TRUE(probe->sawParent);
    EXPECT_TRUE(probe->sawSibling);
}

TEST_F(LifecycleTest, UnknownTemplateIsAClearErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(Instantiate("no/such/thing"), nullptr);
    // Repeated on purpose: the second failure must return null without logging again.
    EXPECT_EQ(Instantiate("no/such/thing"), nullptr);
    EXPECT_EQ(log.Count("error: no template at resource path \"no/such/thing\""), 1) << "logged once";
    // A failed lookup is not remembered as final; registering the template afterwards makes the
    // same path work.
    engine->GetResources().RegisterTemplate("no/such/thing", [](GameObject&) {});
    EXPECT_NE(Instantiate("no/such/thing"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Spawns once; otherwise the second frame would add another recorder and its Awake
            // lines.
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    // The two 0.005 s steps add up to 0.01 s, short of a physics step, so no FixedUpdate appears
    // in either list.
    engine->Step(0.005f);
    EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
    engine->Step(0.005f);
    // Awake and OnEnable ran inside AddComponent, in the middle of the frame, but Start and the
    // updates wait for the next one.
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ScenesReplaceEverythingButThePersistentScene) {
    engine->RegisterScene(0, "menu", [](Scene&) { GameObject::Create("menu")->AddComponent<Recorder>("menu"); });
    engine->RegisterScene(3, "map", [](Scene&) { GameObject::Create("map")->AddComponent<Recorder>("map"); });
    engine->LoadSceneNow(0);
    // Made after the menu scene has loaded, so it would go with that scene if DontDestroyOnLoad
    // did not move it out.
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("keep");
    DontDestroyOnLoad(keeper);
    Take();

    engine->LoadScene(3);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0) << "the load happens at the end of the frame";
    engine->Step(0.005f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 3);
    auto j = Take();
    // The old scene's hooks end, then the new one's Awake runs, all before the next frame.
    EXPECT_EQ(std::vector<std::string>(j.end() - 4, j.end()),
              (Lines{"menu.OnDisable", "menu.OnDestroy", "map.Awake", "map.OnEnable"}));
    EXPECT_TRUE(keeper->IsAlive());
    // The two left are "map" and "keep"; the menu's recorder is gone.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);

    LogCapture log;
    // An index that was never registered falls back to scene 0 and logs an error, so the game is
    // not left without a scene.
    engine->LoadScene(13);
    engine->Step(0.005f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    EXPECT_TRUE(log.Contains("error: scene 13 is not in the build list; loading scene 0"));
}

}  // namespace
