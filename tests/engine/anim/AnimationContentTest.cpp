/*
 * Covers animation content from two sides: the files that ship with the game and small files
 * broken on purpose. The first tests run the validator over the shipped folder and over a damaged
 * copy of it. The ShippedControllerTest cases load real controllers through the resource system,
 * step time and count the events that arrive. The table after them writes one faulty controller
 * per row and checks that the load error names the file and the place in it. The last test covers
 * a controller derived from another.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationContentValidator.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace kestrel::engine;
using kestrel::test::AnimatorTest;
using kestrel::test::EventRecorder;

namespace {

// The folder comes from a compile definition, so the tests do not depend on the working directory.
const std::string kShipped = std::string(KESTREL_CONTENT_DIR) + "/anim";

// Puts each error on its own line for a failure message or a text search; no errors give an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ShippedAnimationContent, Validates) {
    std::vector<std::string> errors;
    EXPECT_TRUE(ValidateAnimationContent(kShipped, errors)) << Joined(errors);
}

// The checks catch the faults that would hang or break the game.
TEST(ShippedAnimationContent, ValidatorRejectsLoadBearingFaults) {
    kestrel::test::TempDir dir;
    // The faults go into a copy, so the shipped files stay as they are. The copy is recursive
    // because the clips sit in a subfolder.
    std::filesystem::copy(kShipped, dir.Path(), std::filesystem::copy_options::recursive);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the validator reads it. An existing file of that name is replaced.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    // A holster clip without its end event ("Equip" would wait for ever), and a bot controller
    // without an aim pose for one arms controller.
    write(
        "clips/FP_Holster.json",
        R"({"duration": 0.3, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
    // The part after "AC_FP_Arms__" names the aim pose the bot needs, here Rifle_X, which the bot
    // controller does not have.
    write("AC_FP_Arms__Rifle_X.json", R"({"base": "FP_Arms_Base"})");
    write(
        "clips/TP_Idle.json",
        R"({"duration": 2, "loop": true, "tracks": [{"path": "Body/Spine", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
    std::vector<std::string> errors;
    // One run has to report all three faults, so the validator may not stop at the first.
    EXPECT_FALSE(ValidateAnimationContent(dir.Path().string(), errors));
    std::string all = Joined(errors);
    EXPECT_NE(all.find("\"Layer Holster.Holster\" never raises \"AnimationEndedHolster\""), std::string::npos)
        << all;
    EXPECT_NE(all.find("no aim pose \"Upper body.A_TP_CH_Rifle_X_Aim_Pose\""), std::string::npos) << all;
    EXPECT_NE(all.find("\"Body/Spine\" is not a rig path"), std::string::npos) << all;
}

// Runs shipped controllers on a test rig, with a recorder on the root object that notes the events
// they raise.
class ShippedControllerTest : public AnimatorTest {
protected:
    // Registers the shipped folder on top of the base set-up, so that Shipped can find controllers
    // under "anim/".
    void SetUp() override {
        AnimatorTest::SetUp();
        AnimationContentLoader::Register(engine->GetResources(), kShipped);
    }
    std::shared_ptr<AnimatorController> Shipped(const std::string& name) {
        return engine->GetResources().Load<AnimatorController>("anim/" + name);
    }
    // Starts without a controller, then assigns a shipped one, and points recorder at a new
    // component. Call it once before using Count.
    Animator* Arms(const std::string& controller) {
        Animator* a = MakeAnimated("", "arms");
        a->SetController(Shipped(controller));
        recorder = root->AddComponent<EventRecorder>();
        return a;
    }
    // Adds the comparison result as 0 or 1. It counts from the start of the test, because seen is
    // not cleared between steps.
    int Count(const std::string& function) const {
        int n = 0;
        for (const auto& [f, arg] : recorder->seen) n += f == function;
        return n;
    }
    // Null until Arms has run; Count dereferences it without a check.
    EventRecorder* recorder = nullptr;
};

TEST_F(ShippedControllerTest, LoadsThroughResourcesByPath) {
    auto handgun = Shipped("AC_FP_Arms__Handgun");
    ASSERT_TRUE(handgun);
    EXPECT_EQ(handgun->name, "AC_FP_Arms__Handgun");
    // The number of controllers found under "anim"; it has to change when one is added or removed.
    EXPECT_EQ(engine->GetResources().LoadAll<AnimatorController>("anim").size(), 14u);
    // An unknown name gives a null pointer and a log line, not an exception.
    LogCapture log;
    EXPECT_FALSE(Shipped("AC_Nothing"));
    EXPECT_FALSE(log.Lines().empty());
}

// Shell by shell: open, one fill per insert while "Reloading" holds, then close.
TEST_F(ShippedControllerTest, ShotgunReloadLoopsUntilReloadingClears) {
    Animator* a = Arms("AC_FP_Arms__Shotgun");
    a->SetBool("Reloading", true);
    a->Play("Reload Open", a->GetLayerIndex("Layer Actions"));
    // 0.5 s to open, three inserts of 0.6 s and a margin of 0.05 s: 2.35 s in all, enough for
    // three fills and too short for a fourth.
    StepSeconds(0.5f + 3 * 0.6f + 0.05f);
    EXPECT_EQ(Count("FillAmmunition"), 3);
    EXPECT_EQ(Count("AnimationEndedReload"), 0);
    EXPECT_EQ(recorder->seen.back().second, 1);  // one shell each
    a->SetBool("Reloading", false);
    // Time for the closing part to raise its event and return to Default. The fill count must stay
    // at 3.
    StepSeconds(0.7f);
    EXPECT_EQ(Count("FillAmmunition"), 3);
    EXPECT_EQ(Count("AnimationEndedReload"), 1);
    EXPECT_TRUE(a->GetCurrentStateInfo(a->GetLayerIndex("Layer Actions")).IsName("Default"));
}

// The weapon change: holster ends with its event, then "Unholster" is played and the
// controller swapped in the same frame; the unholster survives and ends with its event too.
TEST_F(ShippedControllerTest, UnholsterPlayedBeforeTheEquipSwapSurvivesIt) {
    Animator* a = Arms("AC_FP_Arms__AR");
    int holster = a->GetLayerIndex("Layer Holster");
    a->SetBool("Holstered", true);
    StepSeconds(0.35f);
    EXPECT_EQ(Count("AnimationEndedHolster"), 1);
    a->SetBool("Holstered", false);
    // The order matters: the state is started on the old controller, and the swap has to find the
    // state of the same name in the new one. No frame runs in between.
    a->Play("Unholster", holster);
    a->SetController(Shipped("AC_FP_Arms__Handgun"));
    EXPECT_TRUE(a->GetCurrentStateInfo(holster).IsName("Unholster"));
    StepSeconds(0.45f);
    // Unholster raises the same event name as the holster did, so the total goes from one to two.
    EXPECT_EQ(Count("AnimationEndedHolster"), 2);
}

TEST_F(ShippedControllerTest, GrenadeAndKnifeEventsFireOnceAcrossBothArmLayers) {
    Animator* a = Arms("AC_FP_Arms__SMG_01");
    // Both arm layers play a state of the same name, so an event delivered once per layer would
    // count double below.
    a->CrossFade("Grenade Throw", 0.15f, a->GetLayerIndex("Layer Actions Arm Left"));
    a->CrossFade("Grenade Throw", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"));
    StepSeconds(0.55f);
    // The grenade leaves between 0.55 s and 0.65 s; checking both sides pins the moment down.
    EXPECT_EQ(Count("Grenade"), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Count("Grenade"), 1);
    StepSeconds(0.7f);
    EXPECT_EQ(Count("AnimationEndedGrenadeThrow"), 1);

    a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Left"));
    a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"));
    StepSeconds(0.7f);
    EXPECT_EQ(Count("AnimationEndedMelee"), 1);
    // Two separate events within one attack. The single AnimationEndedMelee shows that this is not
    // one event heard twice.
    EXPECT_EQ(Count("SetActiveKnife"), 2);
}

TEST_F(ShippedControllerTest, BotPlaysTheAimPoseNamedAfterTheArmsController) {
    Animator* bot = MakeAnimated("", "bot");
    bot->SetController(Shipped("AC_TP_Bot"));
    std::string arms = "AC_FP_Arms__Sniper_03";
    // The prefix "AC_FP_Arms__" is 12 characters long, so this leaves "Sniper_03" and asks for
    // "Upper body.A_TP_CH_Sniper_03_Aim_Pose".
    EXPECT_TRUE(bot->Play("Upper body.A_TP_CH_" + arms.substr(12) + "_Aim_Pose"));
    EXPECT_TRUE(bot->Play("Actions.A_TP_CH_Sniper_03_Fire"));
    // Read before the frames are stepped, as the pose is compared with this one. More than 45
    // degrees means the arm really went up to aim, which a missing or empty pose would not do.
    Quaternion before = Rig(rig::kBodyArmRight)->LocalRotation();
    StepFrames(2);
    EXPECT_GT(math::Angle(before, Rig(rig::kBodyArmRight)->LocalRotation()), 45.f);
}

// ---- broken files ----

struct BrokenCase {
    // Also becomes the test's name, so it must stay unique after other characters are turned into
    // underscores.
    const char* what;
    const char* file;      // written as "Broken.json" (or a clip, see clipFile)
    // Null for rows that need no clip of their own.
    const char* clipFile;  // written as clips/BadClip.json when set
    // Matched as a substring, so a row can leave out the start or the end of the message.
    const char* expected;  // part of the error
};

// Gives the table's rows the same temporary content and helpers as the other animator tests.
class BrokenControllerTest : public AnimatorTest, public ::testing::WithParamInterface<BrokenCase> {};

// Writes a sound clip and a sound controller first, because some rows refer to "Good" or "Fine"
// and must fail only for their own fault. The row's file is then loaded as "Broken". Even when the
// fault lies in a clip, the error has to name the controller that asked for it.
TEST_P(BrokenControllerTest, NamesTheFileAndThePlace) {
    const BrokenCase& c = GetParam();
    WriteClip(
        "Good",
        R"({"duration": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
    WriteController("Fine", R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Good"}]}]})");
    if (c.clipFile) WriteClip("BadClip", c.clipFile);
    WriteController("Broken", c.file);
    std::string error = LoadError("Broken");
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// Wraps a list of states in a controller with a trigger "Go", a float "F" and one layer, by
// joining neighbouring string literals. The argument must therefore be a literal itself. Its
// faults show up under /layers/0/states. Commas inside a raw string do not split the macro
// argument.
#define LAYERS(states)                                                                                                                  \
    R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "F", "type": "float"}], "layers": [{"name": "L", "states": )" states \
    "}]}"

// Each expected text is a path into the JSON, with indexes from zero, followed by the message. For
// two states named "A" the second is at fault, hence /layers/0/states/1/name. Rows that give only
// the tail of a path, such as /conditions/0/mode, rely on the substring match.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{"not json", "{\"layers\": [", nullptr, "/: not JSON (line 1, column 13: syntax error"},
        BrokenCase{"number too large", "{\"layers\": 1e400}", nullptr, "/: not JSON (number overflow parsing '1e400')"},
        BrokenCase{"no layers", "{}", nullptr, "/layers: missing"},
        BrokenCase{"unknown state",
                   LAYERS(R"([{"name": "A", "transitions": [{"to": "Nowhere", "hasExitTime": true}]}])"),
                   nullptr, "/layers/0/states/0/transitions/0/to: unknown state \"Nowhere\""},
        BrokenCase{"duplicate state", LAYERS(R"([{"name": "A"}, {"name": "A"}])"), nullptr,
                   "/layers/0/states/1/name: duplicate state \"A\""},
        BrokenCase{
            "duplicate layer",
            R"({"layers": [{"name": "L", "states": [{"name": "A"}]}, {"name": "L", "states": [{"name": "A"}]}]})",
            nullptr, "/layers/1/name: duplicate layer \"L\""},
        BrokenCase{
            "duplicate parameter",
            R"({"parameters": [{"name": "X", "type": "bool"}, {"name": "X", "type": "float"}], "layers": []})",
            nullptr, "/parameters/1/name: duplicate parameter \"X\""},
        BrokenCase{"missing clip", LAYERS(R"([{"name": "A", "clip": "NoSuchClip"}])"), nullptr,
                   "/layers/0/states/0/clip: missing or broken clip \"NoSuchClip\""},
        BrokenCase{
            "broken clip", LAYERS(R"([{"name": "A", "clip": "BadClip"}])"),
            R"({"duration": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}]})",
            "BadClip.json: /tracks/0/keys/1: key times must increase"},
        BrokenCase{
            "unknown parameter",
            LAYERS(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Nope"}]}]}])"),
            nullptr, "/conditions/0/parameter: unknown parameter \"Nope\""},
        BrokenCase{
            "mode for the type",
            LAYERS(
                R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "greater", "threshold": 1}]}]}])"),
            nullptr, "/conditions/0/mode: \"greater\" does not fit a trigger parameter"},
        BrokenCase{"misspelt key",
                   LAYERS(R"([{"name": "A", "transitions": [{"to": "A", "hasExitTme": true}]}])"), nullptr,
                   "/layers/0/states/0/transitions/0/hasExitTme: unknown key"},
        BrokenCase{"never taken", LAYERS(R"([{"name": "A", "transitions": [{"to": "A"}]}])"), nullptr,
                   "/layers/0/states/0/transitions/0: a transition needs conditions or an exit time"},
        BrokenCase{"wrong type", LAYERS(R"([{"name": "A", "speed": "fast"}])"), nullptr,
                   "/layers/0/states/0/speed: expected a number"},
        BrokenCase{
            "blend on a trigger",
            LAYERS(
                R"([{"name": "A", "blendTree": {"parameter": "Go", "children": [{"clip": "Good", "threshold": 0}]}}])"),
            nullptr, "/layers/0/states/0/blendTree/parameter: parameter \"Go\" is a trigger"},
        BrokenCase{"base missing", R"({"base": "Nothing"})", nullptr, "/base: cannot load \"Nothing\""},
        BrokenCase{"base is itself", R"({"base": "Broken"})", nullptr, "derives from itself"},
        BrokenCase{"override of an unused clip", R"({"base": "Fine", "clipOverrides": {"Gooood": "Good"}})",
                   nullptr, "/clipOverrides/Gooood: the base controller uses no clip \"Gooood\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Test names may hold only letters, digits and underscores, so "not json" becomes
        // "not_json". The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(AnimatorTest, DerivedControllerSwapsClipsAndKeepsTheRest) {
    WriteClip(
        "Good",
        R"({"duration": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
    WriteClip(
        "Better",
        R"({"duration": 2, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 1, 0]]}]})");
    WriteController(
        "Fine",
        R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Good"}, {"name": "B", "clip": "Good"}]}]})");
    WriteController("Derived", R"({"base": "Fine", "clipOverrides": {"Good": "Better"}})");
    auto derived = LoadController("Derived");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->name, "Derived");
    // B is the second state that uses "Good", so the swap must reach past the first use.
    EXPECT_EQ(derived->layers[0].states[1].motion.clip->name, "Better");
    // The base still plays "Good": the override belongs to the derived controller and must not
    // leak back.
    EXPECT_EQ(LoadController("Fine")->layers[0].states[1].motion.clip->name, "Good");
}

}  // namespace
