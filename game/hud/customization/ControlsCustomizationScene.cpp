/*
 * Builds the whole controls editor in code under one canvas. The background comes first, then the
 * controls, the corner buttons, the control's panel and the confirm dialog, so that later parts
 * lie over earlier ones. Buttons and sliders call the three layout components through listeners,
 * and from there the editor state decides what is shown.
 */
#include "game/hud/customization/ControlsCustomizationScene.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/Util.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/controls/ControlsTemplates.h"
#include "game/hud/customization/ControlsButtonEditorLayout.h"
#include "game/hud/customization/ControlsConfirmLayout.h"
#include "game/hud/customization/ControlsCustomizationData.h"
#include "game/hud/customization/ControlsCustomizationMainScreen.h"
#include "game/hud/panels/FeedbackTemplates.h"
#include "game/hud/shop/ShopTemplates.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using W = UiWidgets;
namespace icons = content::icons;

// Makes a card with a centred caption and a button on it. A caller that must change the caption
// later passes `label` and gets the text back through it; the others leave it null.
engine::Button* TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                           const W::Box& box, std::function<void()> onClick, engine::Text** label = nullptr) {
    GameObject& go = W::Node(parent, name, box);
    engine::Image* face = W::Card(go, Util::ApplyAlpha(Colors::orange, 0.85f));
    // The face must take raycasts, as it is the surface that is touched.
    face->SetRaycastTarget(true);
    engine::Text* text = W::Label(go, "Label", caption, 14, W::Fill(), engine::TextAnchor::MiddleCenter, true);
    if (label) *label = text;
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// Both parts hang from the panel's top edge, so `y` is negative and gives their shared centre
// line. On the 260 wide panel the caption spans 12 to 82 and the slider 98 to 248, which leaves a
// gap of 16; a longer caption or wider slider has to fit in that.
engine::Slider* EditorSlider(GameObject& panel, const char* name, const char* caption, float y, float min,
                             float max) {
    W::Label(panel, std::string(name) + "Caption", caption, 12, W::At({0, 1}, {12, y}, {70, 20}, {0, 0.5f}),
             engine::TextAnchor::MiddleLeft, true, W::kDimTextColor);
    return W::Slider(panel, name, W::At({1, 1}, {-12, y}, {150, 20}, {1, 0.5f}), min, max);
}

ControlsButtonEditorLayout& BuildEditorPanel(GameObject& root) {
    GameObject& panel =
        W::Node(root, "ButtonEditorLayout", W::At({0.5f, 1}, ControlsButtonEditorLayout::kDefaultPosition,
                                                  {260, 104}, {0.5f, 1}));
    panel.AddComponent<engine::CanvasGroup>();
    // The card takes touches itself; otherwise one between the sliders would reach the background,
    // which returns to Main and closes the panel.
    W::Card(panel)->SetRaycastTarget(true);
    auto* layout = panel.AddComponent<ControlsButtonEditorLayout>();
    // The listeners hold this reference and test it on each call, so they do nothing once the
    // layout is gone.
    Ref<ControlsButtonEditorLayout> self(layout);
    layout->titleText.Reset(W::Label(panel, "Title", "", 15, W::At({0.5f, 1}, {0, -16}, {200, 24}),
                                     engine::TextAnchor::MiddleCenter, true));
    W::IconButton(panel, "PanelCloseButton", icons::kBack, "", W::At({1, 1}, {-4, -4}, {26, 26}, {1, 1}),
                  [self] {
                      if (self) self->Close();
                  });
    engine::Slider* opacity = EditorSlider(panel, "OpacitySlider", "OPACITY", -50,
                                           ControlsCustomizationData::kMinOpacity,
                                           ControlsCustomizationData::kMaxOpacity);
    // The value passed in is ignored: the handler reads it from the layout's own slider reference.
    opacity->onValueChanged.AddListener([self](float) {
        if (self) self->OnOpacityChange();
    });
    engine::Slider* size = EditorSlider(panel, "SizeSlider", "SIZE", -80, ControlsCustomizationData::kMinSize,
                                        ControlsCustomizationData::kMaxSize);
    size->onValueChanged.AddListener([self](float) {
        if (self) self->OnSizeChange();
    });
    // Until these are set the change handlers find no slider and return, so nothing reaches a
    // control while the panel is being built.
    layout->opacitySlider.Reset(opacity);
    layout->sizeSlider.Reset(size);
    return *layout;
}

void BuildConfirm(GameObject& root) {
    GameObject& dialog = W::Node(root, "ConfirmLayout", W::Fill());
    auto* group = dialog.AddComponent<engine::CanvasGroup>();
    // Starts transparent, so the dialog cannot be seen before its layout's Start hides it
    // properly.
    group->SetAlpha(0);
    auto* shade = dialog.AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0.55f});
    GameObject& card = W::Node(dialog, "Card", W::At({0.5f, 0.5f}, {0, 0}, {280, 130}));
    W::Card(card)->SetRaycastTarget(true);
    auto* layout = dialog.AddComponent<ControlsConfirmLayout>();
    Ref<ControlsConfirmLayout> self(layout);
    // This title and the two captions below are only starting texts; Show replaces them before the
    // dialog fades in.
    layout->titleText.Reset(W::Label(card, "Title", "Apply changes?", 18, W::At({0.5f, 1}, {0, -30}, {260, 30}),
                                     engine::TextAnchor::MiddleCenter, true));
    engine::Text* confirm = nullptr;
    engine::Text* cancel = nullptr;
    // The two buttons mirror each other about the card's centre: at 66 either side and 112 wide
    // they leave 20 between them and 18 to each edge of the 280 wide card.
    TextButton(card, "ConfirmYesButton", "Apply", W::At({0.5f, 0}, {-66, 16}, {112, 38}, {0.5f, 0}),
               [self] {
                   if (self) self->OnConfirmClick();
               },
               &confirm);
    TextButton(card, "ConfirmNoButton", "Cancel", W::At({0.5f, 0}, {66, 16}, {112, 38}, {0.5f, 0}),
               [self] {
                   if (self) self->OnCancelClick();
               },
               &cancel);
    layout->confirmText.Reset(confirm);
    layout->cancelText.Reset(cancel);
}

}  // namespace

GameObject& ControlsCustomizationScene::Build() {
    // Declared first so that it spans the whole construction and ends only when Build returns.
    engine::Engine::AwakeBatch batch;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject& root = W::Node(*canvas, "ControlsCustomization", W::Fill());
    // Made before the buttons, because their listeners capture a reference to it.
    auto* screen = root.AddComponent<ControlsCustomizationMainScreen>();
    Ref<ControlsCustomizationMainScreen> self(screen);

    // A touch on the empty screen puts the chosen control down.
    GameObject& background = W::Node(root, "Background", W::Fill());
    auto* backImage = background.AddComponent<engine::Image>();
    backImage->SetColor({0.16f, 0.18f, 0.22f, 1});
    // Needed for the touch to arrive at all: the image fills the screen and is the background
    // button's only surface.
    backImage->SetRaycastTarget(true);
    background.AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnBackgroundClick();
    });

    GameObject& controls = W::Node(root, "Controls", W::Fill());
    // Any LookJoystick among the controls is destroyed later, in the main screen's Start.
    BuildTouchControls(controls);
    FeedbackTemplates::AddBombButtons(controls);
    BuildGameShopButton(controls);

    // Opens the exit question rather than leaving directly.
    W::IconButton(root, "CloseButton", icons::kBack, "", W::At({0, 1}, {8, -8}, {40, 40}, {0, 1}), [self] {
        if (self) self->Close();
    });
    // Placed left of the apply button, which covers 8 to 118 from the right edge; this one begins
    // at 128, so widening either means moving this offset.
    TextButton(root, "ResetButton", "RESET", W::At({1, 1}, {-128, -8}, {100, 36}, {1, 1}), [self] {
        if (self) self->OnResetClicked();
    });
    TextButton(root, "ApplyButton", "APPLY", W::At({1, 1}, {-8, -8}, {110, 36}, {1, 1}), [self] {
        if (self) self->OnApplyClicked();
    });

    // The panel and then the dialog come last, so the panel lies over the controls and the
    // question over everything.
    BuildEditorPanel(root);
    BuildConfirm(root);
    return *canvas;
}

}  // namespace kestrel
