/*
 * Builds the settings page on a canvas and checks that its labels, the preference store and the
 * engine's quality level agree after each change. Build has to come before Find or Press, because
 * both search below the page it remembers. The tests act as a player would, by invoking a button's
 * onClick or moving the slider, and then read the label and the stored value. Faulty values are
 * put into the store before the page is built, since it reads them while it is set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "game/foundation/DeviceCulture.h"
#include "game/foundation/Util.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "game/settings/GraphicsSettingsManager.h"
#include "game/settings/MusicController.h"
#include "game/settings/SettingsPage.h"
#include "game/settings/SettingsValuesListener.h"
#include "tests/support/GameTest.h"

namespace kestrel::test {
namespace {

using engine::GameObject;

// The shared settings page on a canvas, over the test's fresh store.
class SettingsPageTest : public GameTest {
protected:
    // The separator is overridden through a static call, so it is cleared here; otherwise a comma
    // set by one test could show up in the labels of the next.
    void TearDown() override {
        DeviceCulture::OverrideDecimalSeparator(std::nullopt);
        GameTest::TearDown();
    }

    // InitValues is called by hand, so the labels are filled without stepping a frame. The
    // returned listener belongs to the page object.
    SettingsValuesListener& Build(SettingsPage::Options options = {}) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        page = &SettingsPage::Build(*canvas, options);
        auto* values = page->GetComponent<SettingsValuesListener>();
        values->InitValues();
        return *values;
    }
    GameObject* Find(const std::string& name) const { return FindIn(page, name); }
    // Searches depth first, testing an object before its children, so the first match on the way
    // down wins. A null root gives null, which makes Find return null when no page has been built.
    static GameObject* FindIn(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (engine::Transform* child : Util::GetAllChild(root->GetTransform()))
            if (GameObject* found = FindIn(child->GetGameObject(), name)) return found;
        return nullptr;
    }
    // The ASSERT leaves only Press when the button is missing; the calling test is marked as
    // failed but carries on with its next line.
    void Press(const std::string& name) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A label that is not set gives a text no test expects, so the comparison fails without
    // reading through an empty reference.
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : "<none>";
    }

    GameObject* page = nullptr;
};

TEST_F(SettingsPageTest, WithNothingStoredThePageShowsTheDefaults) {
    SettingsValuesListener& values = Build();
    EXPECT_EQ(TextOf(values.soundValueText), "on");
    EXPECT_EQ(TextOf(values.vibrationValueText), "on");
    EXPECT_FLOAT_EQ(values.sensSlider->Value(), 0.5f);
    EXPECT_EQ(TextOf(values.sensValueText), "0.5");
    EXPECT_EQ(TextOf(values.graphicsValueText), "High");
    for (const char* name : {"SoundButton", "VibrationButton", "GraphicsButton", "SensitivitySlider"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find("ControlsButton"), nullptr) << "no editor button without a callback";
}

// Each case spoils one key and leaves the others unset, so all four labels must show their
// defaults and one warning must name that key. The faults cover a wrong type, a number that is not
// finite and numbers outside what the setting takes.
TEST_F(SettingsPageTest, StoredValuesThatDoNotReadAsSettingsShowTheirDefaultsWithAWarning) {
    struct Case {
        const char* key;
        std::function<void(engine::KeyValueStore&, const char*)> store;
    } cases[] = {
        {PrefsManager::kSettingsSound, [](auto& s, const char* k) { s.SetString(k, "yes"); }},
        {PrefsManager::kSettingsVibro, [](auto& s, const char* k) { s.SetInt(k, 7); }},
        {PrefsManager::kSettingsSens, [](auto& s, const char* k) { s.SetString(k, "fast"); }},
        {PrefsManager::kSettingsSens,
         [](auto& s, const char* k) { s.SetFloat(k, std::numeric_limits<float>::quiet_NaN()); }},
        {PrefsManager::kSettingsSens, [](auto& s, const char* k) { s.SetFloat(k, 40.f); }},
        {PrefsManager::kSettingsGraphics, [](auto& s, const char* k) { s.SetFloat(k, 1.5f); }},
    };
    for (const Case& c : cases) {
        // Run by hand to give each case the state of a new test; a value spoiled by the previous
        // case would otherwise add its own warning. The framework's final TearDown pairs with the
        // last SetUp made here.
        TearDown();
        SetUp();
        c.store(*store, c.key);
        // Capturing starts before Build, because the warnings are written while the page reads the
        // store.
        engine::LogCapture log;
        SettingsValuesListener& values = Build();
        EXPECT_EQ(TextOf(values.soundValueText), "on") << c.key;
        EXPECT_EQ(TextOf(values.vibrationValueText), "on") << c.key;
        EXPECT_EQ(TextOf(values.sensValueText), "0.5") << c.key;
        EXPECT_EQ(TextOf(values.graphicsValueText), "High") << c.key;
        int warnings = 0;
        // Counted rather than just looked for, so a setting that is read twice and warns twice
        // fails as well.
        for (const std::string& line : log.Lines())
            if (line.find("warning: ") == 0 && line.find(c.key) != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1) << c.key;
    }
}

// With nothing stored the page starts at High, so the first press wraps round to Low. The stored
// variant and the quality level are different scales: Medium is stored as 1 but applies level 2.
TEST_F(SettingsPageTest, ThreeGraphicsPressesReturnToTheStartStoringAndApplyingEachStep) {
    SettingsValuesListener& values = Build();
    struct Step {
        const char* name;
        int32_t stored;
        int quality;
    } steps[] = {{"Low", 0, 0}, {"Medium", 1, 2}, {"High", 2, 5}};
    for (const Step& step : steps) {
        Press("GraphicsButton");
        EXPECT_EQ(TextOf(values.graphicsValueText), step.name);
        // The fallback of -1 differs from all three variants, so a press that stores nothing
        // cannot pass as Low, which is 0.
        EXPECT_EQ(store->GetInt(PrefsManager::kSettingsGraphics, -1), step.stored) << step.name;
        EXPECT_EQ(engine::QualitySettings::GetLevel(), step.quality) << step.name;
    }
}

TEST_F(SettingsPageTest, GraphicsVariantsMapToTheirNamesAndPresets) {
    struct Case {
        int32_t variant;
        const char* name;
        // Variants outside 0 to 2 fall back to Medium, whereas a page with nothing stored shows
        // High.
        int quality;
    } cases[] = {{0, "Low", 0}, {1, "Medium", 2}, {2, "High", 5}, {7, "Medium", 2}, {-1, "Medium", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(GraphicsSettingsManager::GetName(c.variant), c.name) << c.variant;
        GraphicsSettingsManager::ApplySettings(c.variant);
        EXPECT_EQ(engine::QualitySettings::GetLevel(), c.quality) << c.variant;
    }
}

TEST_F(SettingsPageTest, SensitivityShowsAtMostFourCharactersInTheDeviceFormat) {
    struct Case {
        float sens;
        char separator;
        const char* text;
    } cases[] = {{0.5f, '.', "0.5"},   {0.123456f, '.', "0.12"}, {1.f, '.', "1"},
                 {1.25f, '.', "1.25"}, {0.5f, ',', "0,5"},       {1.987f, ',', "1,98"}};
    for (const Case& c : cases) {
        DeviceCulture::OverrideDecimalSeparator(c.separator);
        EXPECT_EQ(SettingsValuesListener::SensText(c.sens), c.text) << c.sens;
    }
}

TEST_F(SettingsPageTest, TheSliderStoresEveryMoveAndTheSwitchesToggle) {
    SettingsValuesListener& values = Build();
    // Setting the value from code runs the same listener as a drag, so the label and the store
    // follow at once.
    values.sensSlider->SetValue(1.25f);
    EXPECT_EQ(TextOf(values.sensValueText), "1.25");
    EXPECT_FLOAT_EQ(store->GetFloat(PrefsManager::kSettingsSens), 1.25f);
    EXPECT_FLOAT_EQ(SettingsData::GetSens(), 1.25f);

    Press("VibrationButton");
    EXPECT_EQ(TextOf(values.vibrationValueText), "off");
    // The fallback is the opposite of the expected value here and below, so a key that was never
    // written fails the check.
    EXPECT_FALSE(store->GetBool(PrefsManager::kSettingsVibro, true));
    Press("VibrationButton");
    EXPECT_EQ(TextOf(values.vibrationValueText), "on");
    EXPECT_TRUE(store->GetBool(PrefsManager::kSettingsVibro, false));
}

TEST_F(SettingsPageTest, SoundFadesTheMusicToSilenceAndBack) {
    GameObject::Create("Music")->AddComponent<MusicController>();
    SettingsValuesListener& values = Build();
    Press("SoundButton");
    EXPECT_EQ(TextOf(values.soundValueText), "off");
    EXPECT_FALSE(store->GetBool(PrefsManager::kSettingsSound, true));
    // The target is compared, not the volume on its way there, so the test needs no frames for the
    // fade to finish.
    EXPECT_EQ(MusicController::get()->TargetVolume(), 0.f);
    Press("SoundButton");
    EXPECT_EQ(TextOf(values.soundValueText), "on");
    EXPECT_FLOAT_EQ(MusicController::get()->TargetVolume(), 0.3f);
}

TEST_F(SettingsPageTest, TheControlsButtonAppearsWithItsCallbackAndTheKeysAreListed) {
    int opened = 0;
    Build({[&opened] { ++opened; }});
    Press("ControlsButton");
    EXPECT_EQ(opened, 1);
    GameObject* keys = Find("DesktopKeys");
    ASSERT_NE(keys, nullptr);
    std::string all;
    // The bar marks where a label ends. "Shop|" is therefore found only if some label ends in
    // Shop, not if the word is merely followed by more text.
    for (auto* text : keys->GetComponentsInChildren<engine::Text>(true)) all += text->GetText() + "|";
    for (const char* expected :
         {"Esc", "W A S D", "Left click", "Pause", "Shop", "Pick up", "Plant / defuse (hold)", "Reload",
          "Knife", "Grenade", "Jump", "Crouch (hold)"})
        EXPECT_NE(all.find(std::string(expected) + "|"), std::string::npos) << expected;
}

}  // namespace
}  // namespace kestrel::test
