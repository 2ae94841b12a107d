/*
 * Builds the settings page in code: setting rows in the left half, the desktop keys in the right
 * half. Build creates the page and its SettingsValuesListener, and the column builder then stores
 * each value widget in the listener's fields and wires each control to one of its methods. The
 * widgets start without values; the listener fills them in later. Control flows from a press to
 * the listener, which stores the setting and rewrites the text beside it.
 */
#include "game/settings/SettingsPage.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/settings/DesktopKeys.h"
#include "game/settings/SettingsValuesListener.h"
#include "game/settings/StoredSettings.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;

constexpr engine::Color kRowColor{0.12f, 0.13f, 0.16f, 0.9f};
constexpr engine::Color kLabelColor{0.78f, 0.8f, 0.84f, 1};
constexpr engine::Color kButtonColor{0.2f, 0.22f, 0.27f, 1};
constexpr float kRowHeight = 30;
constexpr float kRowGap = 5;

// The page's rows are laid out by corners and offsets; the widgets are the shared ones.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    return UiWidgets::Node(parent, name, {anchorMin, anchorMax, position, size, pivot});
}

engine::Image* Face(GameObject& go, const engine::Color& color, bool clickable) {
    engine::Image* image = UiWidgets::Card(go, color);
    // Faces that are mere background do not take raycasts, so they cannot catch a press meant for
    // a control.
    image->SetRaycastTarget(clickable);
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                    TextAnchor alignment, bool bold, const engine::Color& color, Vector2 anchorMin = {0, 0},
                    Vector2 anchorMax = {1, 1}, Vector2 position = {0, 0}, Vector2 sizeDelta = {0, 0}) {
    return UiWidgets::Label(parent, name, text, size, {anchorMin, anchorMax, position, sizeDelta}, alignment,
                            bold, color);
}

// One setting: its name on the left of a dark strip, the control on the right.
GameObject& Row(GameObject& column, const std::string& name, const std::string& caption, int index) {
    // Rows hang from the column's top edge and y grows upwards, hence the minus sign: index 2
    // starts 2 * (30 + 5) = 70 units below the top.
    GameObject& row =
        Node(column, name, {0, 1}, {1, 1}, {0, -index * (kRowHeight + kRowGap)}, {0, kRowHeight}, {0.5f, 1});
    Face(row, kRowColor, false);
    Label(row, "Caption", caption, 11, TextAnchor::MiddleLeft, true, kLabelColor, {0, 0}, {1, 1}, {6, 0},
          {-12, 0});
    return row;
}

// A button at the right end of a row, whose caption is the setting's value.
engine::Text* ValueButton(GameObject& row, const std::string& name, Ref<SettingsValuesListener> listener,
                          void (SettingsValuesListener::*press)()) {
    // Anchor and pivot both sit at the right edge, so the button ends 4 units inside the row; its
    // height is 30 - 6 = 24, which leaves 3 units above and below.
    GameObject& go = Node(row, name, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {86, kRowHeight - 6}, {1, 0.5f});
    engine::Image* face = Face(go, kButtonColor, true);
    // The text stays empty until the listener writes the setting's value into it; the returned
    // pointer is how the listener gets hold of it.
    engine::Text* value = Label(go, "Value", "", 12, TextAnchor::MiddleCenter, true, Colors::orange);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    // The handler holds a Ref and looks it up on each press, so a press does nothing once the Ref
    // no longer yields a listener.
    button->onClick.AddListener([listener, press] {
        if (SettingsValuesListener* l = listener.Get()) (l->*press)();
    });
    return value;
}

// A track with a fill and a round handle.
engine::Slider* SensitivitySlider(GameObject& row, Ref<SettingsValuesListener> listener) {
    // The slider ends 46 units before the row's right edge, which leaves room for the 36 unit wide
    // value label that BuildSettingsColumn adds to the same row.
    GameObject& go = Node(row, "SensitivitySlider", {1, 0.5f}, {1, 0.5f}, {-46, 0}, {118, 18}, {1, 0.5f});
    GameObject& track = Node(go, "Background", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 6});
    // The track takes raycasts and the fill drawn over it does not, so a press on the filled part
    // is meant for the track as well.
    Face(track, {0.3f, 0.32f, 0.36f, 1}, true);
    GameObject& fillArea = Node(go, "FillArea", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 6});
    // The fill has no width of its own, as both its anchors start at x 0; the slider receives its
    // rect below in order to size it.
    GameObject& fill = Node(fillArea, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    Face(fill, Colors::orange, false);
    // The area is narrower than the slider by the knob's width, 118 - 14 = 104, with 7 units free
    // at each end. A knob centred on either end of the area therefore stays within the slider.
    GameObject& handleArea = Node(go, "HandleArea", {0, 0}, {1, 1}, {0, 0}, {-14, 0});
    GameObject& handle = Node(handleArea, "Handle", {0, 0}, {0, 1}, {0, 0}, {14, 0});
    auto* knob = handle.AddComponent<engine::Image>();
    knob->SetSprite(PictureLoader::Load(content::icons::kCircle));
    knob->SetColor(Colors::white);

    auto* slider = go.AddComponent<engine::Slider>();
    // These are the limits StoredSettings::Check accepts, so a sensitivity that passed the check
    // fits on the slider. The range is set before the handler is added, so a value change it may
    // cause is not stored as a setting.
    slider->SetRange(StoredSettings::kMinSens, StoredSettings::kMaxSens);
    slider->SetFillRect(fill.GetComponent<engine::RectTransform>());
    slider->SetHandleRect(handle.GetComponent<engine::RectTransform>());
    slider->SetTargetGraphic(knob);
    slider->SetTransition(engine::Selectable::Transition::ColorTint);
    // The new value passed in is ignored because the listener reads it from its own sensSlider,
    // which must therefore point at this slider.
    slider->onValueChanged.AddListener([listener](float) {
        if (SettingsValuesListener* l = listener.Get()) l->OnSliderValueChanged();
    });
    return slider;
}

void BuildSettingsColumn(GameObject& page, SettingsValuesListener& listener,
                         const SettingsPage::Options& options) {
    // The pivot is on the left edge and the width is 8 less than half the page, so the gap falls
    // on the right. The keys column mirrors this, which leaves 16 units between the two.
    GameObject& column = Node(page, "Settings", {0, 0}, {0.5f, 1}, {0, 0}, {-8, 0}, {0, 0.5f});
    Ref<SettingsValuesListener> self(&listener);
    int index = 0;
    // The index++ in each Row call gives the next free slot, so the order of these statements is
    // the order on the screen.
    listener.soundValueText.Reset(ValueButton(Row(column, "Sound", "SOUND", index++), "SoundButton", self,
                                              &SettingsValuesListener::ChangeSound));
    listener.vibrationValueText.Reset(ValueButton(Row(column, "Vibration", "VIBRATION", index++),
                                                  "VibrationButton", self,
                                                  &SettingsValuesListener::ChangeVibration));
    GameObject& sens = Row(column, "Sensitivity", "SENSITIVITY", index++);
    listener.sensSlider.Reset(SensitivitySlider(sens, self));
    listener.sensValueText.Reset(Label(sens, "Value", "", 12, TextAnchor::MiddleCenter, true, Colors::orange,
                                       {1, 0}, {1, 1}, {-22, 0}, {36, 0}));
    listener.graphicsValueText.Reset(ValueButton(Row(column, "Graphics", "GRAPHICS", index++),
                                                 "GraphicsButton", self,
                                                 &SettingsValuesListener::ChangeGraphics));
    // An empty callback means no editor button. This row is the last one, so leaving it out opens
    // no gap in the column.
    if (!options.onControlsCustomize) return;
    GameObject& controls = Row(column, "Controls", "ON-SCREEN CONTROLS", index++);
    GameObject& go =
        Node(controls, "ControlsButton", {1, 0.5f}, {1, 0.5f}, {-4, 0}, {86, kRowHeight - 6}, {1, 0.5f});
    engine::Image* face = Face(go, Colors::darkBlue, true);
    Label(go, "Caption", "EDIT", 12, TextAnchor::MiddleCenter, true, Colors::white);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    // This button calls the page owner's callback directly; the listener has no part in it.
    button->onClick.AddListener(options.onControlsCustomize);
}

// What each desktop key does, two small columns on a card.
void BuildKeysColumn(GameObject& page) {
    GameObject& column = Node(page, "DesktopKeys", {0.5f, 0}, {1, 1}, {0, 0}, {-8, 0}, {1, 0.5f});
    Face(column, kRowColor, false);
    Label(column, "Title", "KEYBOARD AND MOUSE", 10, TextAnchor::MiddleCenter, true, kLabelColor, {0, 1},
          {1, 1}, {0, -9}, {0, 14});
    const std::vector<DesktopKeys::Row> rows = DesktopKeys::Rows();
    // Line i starts 20 + i * 11.5 units below the card's top, under the title. With all 18 actions
    // bound there are 19 lines, and the last starts at 20 + 18 * 11.5 = 227.
    constexpr float kTop = 20, kLine = 11.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject& line = Node(column, "Key" + std::to_string(i), {0, 1}, {1, 1},
                                {0, -kTop - float(i) * kLine}, {-12, kLine}, {0.5f, 1});
        // Both labels span the whole line, and only their alignment keeps them apart.
        Label(line, "What", rows[i].what, 8, TextAnchor::MiddleLeft, false, kLabelColor);
        Label(line, "Keys", rows[i].keys, 8, TextAnchor::MiddleRight, true, Colors::white);
    }
}

}  // namespace

engine::GameObject& SettingsPage::Build(engine::GameObject& parent, const Options& options) {
    GameObject& page = Node(parent, "SettingsPage", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The listener has to exist before the columns are built, because the settings column fills
    // its fields and its handlers refer to it.
    auto* listener = page.AddComponent<SettingsValuesListener>();
    BuildSettingsColumn(page, *listener, options);
    BuildKeysColumn(page);
    return page;
}

}  // namespace kestrel
