/*
 * Builds interface pieces in code: a builder makes a child object, gives it a rectangle and adds
 * its components. Node and Place do the positioning for the builders that make children, Card and
 * Icon supply pictures, and the button builders stack these under one press action. Images and
 * labels from Card, Icon and Label ignore touches, so a button has to switch its own face back on.
 * No state is kept between calls.
 */
#include "game/foundation/ui/UiWidgets.h"

#include <algorithm>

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

namespace kestrel {

using engine::GameObject;
using engine::Vector2;

// The anchor serves as both minimum and maximum, so the size is absolute: a {60, 40} box stays 60
// by 40 whatever the parent measures.
UiWidgets::Box UiWidgets::At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    return Box{anchor, anchor, position, size, pivot};
}

// The anchors span the parent, so the size is a difference from the parent's. Inset 8 gives {-16,
// -16}: a 200 by 100 parent gets a 184 by 84 child, 8 in from each edge because the pivot is
// centred.
UiWidgets::Box UiWidgets::Fill(float inset) {
    return Box{{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}, {0.5f, 0.5f}};
}

engine::RectTransform* UiWidgets::Place(GameObject& go, const Box& box) {
    auto* rect = go.GetComponent<engine::RectTransform>();
    // An existing rectangle is reused, so an object can be placed again later.
    if (!rect) rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchors(box.anchorMin, box.anchorMax);
    rect->SetPivot(box.pivot);
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.position);
    return rect;
}

GameObject& UiWidgets::Node(GameObject& parent, const std::string& name, const Box& box) {
    GameObject* go = GameObject::Create(name, parent.GetTransform());
    Place(*go, box);
    return *go;
}

engine::Image* UiWidgets::Card(GameObject& go, const engine::Color& color) {
    auto* image = go.AddComponent<engine::Image>();
    if (auto sprite = PictureLoader::Load(content::icons::kRoundedPanel)) {
        // The border has to be read before the sprite is moved from, which leaves the pointer
        // empty. Only a bordered picture is sliced, so its corners keep their shape at any card
        // size.
        image->SetType(sprite->HasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
        image->SetSprite(std::move(sprite));
    }
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* UiWidgets::Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                               const Box& box, engine::TextAnchor alignment, bool bold,
                               const engine::Color& color) {
    auto* label = Node(parent, name, box).AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetFontStyle(bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal);
    label->SetColor(color);
    // Text too long for its box runs past the edges instead of being cut.
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* UiWidgets::Icon(GameObject& parent, const std::string& name, std::string_view picture,
                               const Box& box, const engine::Color& color) {
    auto* image = Node(parent, name, box).AddComponent<engine::Image>();
    image->SetSprite(PictureLoader::Load(picture));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The box needs a point anchor, because the icon is measured from box.size, which on a stretched
// box is only a difference from the parent.
engine::Button* UiWidgets::IconButton(GameObject& parent, const std::string& name, std::string_view picture,
                                      const std::string& caption, const Box& box,
                                      std::function<void()> onClick) {
    GameObject& go = Node(parent, name, box);
    engine::Image* face = Card(go);
    face->SetRaycastTarget(true);
    const float captionHeight = caption.empty() ? 0 : 14;
    // The caption strip comes off the height first. A 60 by 74 box with a caption leaves 60 by 60,
    // so the icon is 36 wide and sits 7 above the centre; without one it is still 36, but centred.
    const float side = std::min(box.size.x, box.size.y - captionHeight) * 0.6f;
    Icon(go, "Icon", picture, At({0.5f, 0.5f}, {0, captionHeight / 2}, {side, side}));
    if (!caption.empty())
        Label(go, "Caption", caption, 12, Box{{0, 0}, {1, 0}, {0, 2}, {0, captionHeight}, {0.5f, 0}},
              engine::TextAnchor::MiddleCenter, true, kDimTextColor);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* UiWidgets::TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                                      const Box& box, const engine::Color& color, std::function<void()> onClick,
                                      int fontSize) {
    GameObject& go = Node(parent, name, box);
    engine::Image* face = Card(go, color);
    // Card turned touches off and the caption ignores them too, so the face must catch the press.
    face->SetRaycastTarget(true);
    Label(go, "Caption", caption, fontSize, Fill(), engine::TextAnchor::MiddleCenter, true);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Slider* UiWidgets::Slider(GameObject& parent, const std::string& name, const Box& box, float min, float max) {
    GameObject& go = Node(parent, name, box);
    GameObject& track = Node(go, "Background", Box{{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 6}});
    track.AddComponent<engine::Image>()->SetColor({0.3f, 0.32f, 0.36f, 1});
    GameObject& fillArea = Node(go, "FillArea", Box{{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 6}});
    GameObject& fill = Node(fillArea, "Fill", Box{{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
    fill.AddComponent<engine::Image>()->SetColor(Colors::orange);
    // The area is narrower than the slider by the knob's width of 16, so the knob stays inside at
    // both ends: on a 200 wide slider its centre can run from 8 to 192.
    GameObject& handleArea = Node(go, "HandleArea", Box{{0, 0}, {1, 1}, {0, 0}, {-16, 0}});
    GameObject& handle = Node(handleArea, "Handle", Box{{0, 0}, {0, 1}, {0, 0}, {16, 0}});
    auto* knob = handle.AddComponent<engine::Image>();
    knob->SetSprite(PictureLoader::Load(content::icons::kCircle));
    auto* slider = go.AddComponent<engine::Slider>();
    slider->SetRange(min, max);
    slider->SetFillRect(fill.GetComponent<engine::RectTransform>());
    slider->SetHandleRect(handle.GetComponent<engine::RectTransform>());
    slider->SetTargetGraphic(knob);
    return slider;
}

}  // namespace kestrel
