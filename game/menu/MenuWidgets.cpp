/*
 * Builds the widgets the menu's screens share: panels, captions, buttons, a scrolling list, the
 * wallet read-outs and a canvas for a whole scene. The buttons follow one recipe: Face draws the
 * background and catches taps, a caption or an icon goes on top, and the Button takes the face as
 * its target graphic. Fixed wording goes through StaticLabel, which attaches the English text to
 * the label for LocalizedText.
 */
#include "game/menu/MenuWidgets.h"

#include <algorithm>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/menu/shell/LocalizedText.h"
#include "game/progression/bindings/BindingCoinsText.h"
#include "game/progression/bindings/BindingGCoinsText.h"

namespace kestrel {

using engine::GameObject;
using W = UiWidgets;

// The panel fills its parent and starts hidden. Showing it takes all three settings: alpha alone
// would make it visible but deaf to taps, while blocking raycasts at alpha 0 would let an unseen
// panel swallow them.
GameObject& MenuWidgets::Panel(GameObject& parent, const std::string& name) {
    GameObject& panel = W::Node(parent, name, W::Fill());
    auto* group = panel.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return panel;
}

engine::Text* MenuWidgets::StaticLabel(GameObject& parent, const std::string& name, const std::string& english,
                                       int size, const Box& box, engine::TextAnchor alignment, bool bold,
                                       const engine::Color& color) {
    engine::Text* text = W::Label(parent, name, english, size, box, alignment, bold, color);
    // The English wording is stored beside the text, so it is still known after the label shows
    // something else.
    text->GetGameObject()->AddComponent<LocalizedText>()->english = english;
    return text;
}

// Without the rounded picture the image keeps its colour and has no sprite, and the button still
// works.
engine::Image* MenuWidgets::Face(GameObject& go, const engine::Color& color) {
    auto* image = go.AddComponent<engine::Image>();
    if (auto sprite = PictureLoader::Load(content::icons::kRoundedButton)) {
        // The border has to be read before the sprite is moved away on the next line. Slicing
        // keeps the rounded corners in shape when the button is stretched.
        image->SetType(sprite->HasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
        image->SetSprite(std::move(sprite));
    }
    image->SetColor(color);
    image->SetRaycastTarget(true);
    return image;
}

// The primary flag picks the face colour and the caption colour together, so the two stay a
// matching pair.
engine::Button* MenuWidgets::TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                                        const Box& box, bool primary, std::function<void()> onClick, int fontSize) {
    GameObject& go = W::Node(parent, name, box);
    engine::Image* face = Face(go, primary ? kPrimaryColor : kSecondaryColor);
    StaticLabel(go, "Caption", caption, fontSize, W::Fill(4), engine::TextAnchor::MiddleCenter, true,
                primary ? kPrimaryTextColor : W::kTextColor);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* MenuWidgets::IconButton(GameObject& parent, const std::string& name, std::string_view picture,
                                        const std::string& caption, const Box& box, std::function<void()> onClick) {
    GameObject& go = W::Node(parent, name, box);
    engine::Image* face = Face(go, kSecondaryColor);
    // The icon takes 62% of the smaller side left after the caption. An 80 by 80 box with a
    // caption gives min(80, 64) * 0.62 = 39.7, raised by 16 / 2 + 1 = 9 to clear the text. The box
    // must carry a real size: one stretched by its anchors holds only a difference, and the icon
    // would shrink to nothing or below.
    const float captionHeight = caption.empty() ? 0 : 16;
    const float side = std::min(box.size.x, box.size.y - captionHeight) * 0.62f;
    W::Icon(go, "Icon", picture, W::At({0.5f, 0.5f}, {0, captionHeight / 2 + 1}, {side, side}));
    if (!caption.empty())
        StaticLabel(go, "Caption", caption, 14, Box{{0, 0}, {1, 0}, {0, 3}, {0, captionHeight}, {0.5f, 0}},
                    engine::TextAnchor::MiddleCenter, true, W::kDimTextColor);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// Sits in the top left corner, 44 wide. Title() begins 56 from the same edge, which leaves a gap
// of 12 between them.
engine::Button* MenuWidgets::CloseButton(GameObject& panel, std::function<void()> onClick) {
    GameObject& go = W::Node(panel, "CloseButton", W::At({0, 1}, {kEdge, -kEdge}, {44, 40}, {0, 1}));
    engine::Image* face = Face(go, kSecondaryColor);
    W::Icon(go, "Icon", content::icons::kBack, W::At({0.5f, 0.5f}, {0, 0}, {22, 22}));
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

namespace {

// One pill of the wallet, hung from the top right corner, with x as the offset of its right edge.
// The binding type is the template argument and is added to the object that holds the number's
// text.
template <class Binding>
void AddWalletPill(GameObject& parent, const char* name, float x, const engine::Color& iconColor) {
    GameObject& pill = W::Node(parent, name, W::At({1, 1}, {x, -MenuWidgets::kEdge}, {112, 32}, {1, 1}));
    W::Card(pill);
    W::Icon(pill, "Icon", content::icons::kCoin, W::At({0, 0.5f}, {16, 0}, {18, 18}), iconColor);
    W::Label(pill, "Value", "0", 17, W::Box{{0, 0}, {1, 1}, {12, 0}, {-36, 0}}, engine::TextAnchor::MiddleCenter, true)
        ->GetGameObject()
        ->template AddComponent<Binding>();
}

}  // namespace

// Three nested nodes: the card that scrolls, a viewport that clips the rows, and the content that
// moves inside it. Rows belong under the content, which is reached through the returned
// ScrollRect.
engine::ScrollRect* MenuWidgets::VerticalList(GameObject& parent, const std::string& name, const Box& box) {
    GameObject& scroll = W::Node(parent, name, box);
    W::Card(scroll, {0.04f, 0.05f, 0.07f, 0.55f});
    GameObject& viewport = W::Node(scroll, "Viewport", W::Fill(4));
    viewport.AddComponent<engine::RectMask2D>();
    // Fully transparent, so the viewport gets a graphic without painting over the card.
    viewport.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // Pinned to the top edge with its pivot there and no height yet, so the list grows downwards
    // once GrowList() gives it a height.
    GameObject& content = W::Node(viewport, "Content", Box{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* scrollRect = scroll.AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(content.GetComponent<engine::RectTransform>());
    scrollRect->SetViewport(viewport.GetComponent<engine::RectTransform>());
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return scrollRect;
}

// Only ever raises the height: after 300, a call with 200 changes nothing, so a list refilled with
// fewer rows keeps its old length. The width is left as it was. The height is exact only for
// content whose anchors do not stretch vertically, as in VerticalList().
void MenuWidgets::GrowList(GameObject& content, float height) {
    auto* rect = content.GetComponent<engine::RectTransform>();
    if (rect && rect->SizeDelta().y < height) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

// Creates its own canvas and an opaque backdrop filling it. The caller gets the backdrop, not the
// canvas, so whatever is added under it is drawn over the dark colour.
GameObject& MenuWidgets::SceneRoot(const std::string& name) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject& root = W::Node(*canvas, name, W::Fill());
    root.AddComponent<engine::Image>()->SetColor({0.07f, 0.08f, 0.11f, 1});
    return root;
}

void MenuWidgets::WalletPills(GameObject& parent) {
    // The pills are 112 wide and their right edges 118 apart, which leaves a gap of 6. A wider
    // pill needs a larger offset here.
    AddWalletPill<BindingCoinsText>(parent, "Coins", -kEdge - 118, Colors::yellow);
    AddWalletPill<BindingGCoinsText>(parent, "GCoins", -kEdge, Colors::green);
}

engine::Text* MenuWidgets::Title(GameObject& panel, const std::string& english) {
    return StaticLabel(panel, "Title", english, 24, W::At({0, 1}, {kEdge + 56, -kEdge}, {360, 40}, {0, 1}),
                       engine::TextAnchor::MiddleLeft, true);
}

}  // namespace kestrel
