/*
 * Builds the objects of the on-screen controls. PlaceControl makes a node with the control's name
 * and place, Dress gives an object a face, a halo and a picture, and RoundControl runs the two in
 * that order. Dress names the halo and picture children, and IconOf and HaloOf find them again by
 * those names, so they must be given the object that was dressed.
 */
#include "game/hud/controls/ControlsArt.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/PictureLoader.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/IconHalo.h"
#include "game/hud/customization/ControlManager.h"
#include "game/foundation/ui/UiWidgets.h"

namespace kestrel {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kIconName = "Icon";
constexpr const char* kHaloName = "IconHalo";
// The picture takes this share of its button.
constexpr float kIconShare = 0.58f;

}  // namespace

RectTransform* ControlsArt::Node(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
    GameObject& go = UiWidgets::Node(parent, std::string(name), UiWidgets::At(anchor, position, size));
    return go.GetComponent<RectTransform>();
}

RectTransform* ControlsArt::Fill(GameObject& parent, std::string_view name) {
    return UiWidgets::Node(parent, std::string(name), UiWidgets::Fill()).GetComponent<RectTransform>();
}

engine::Image* ControlsArt::Picture(GameObject& go, std::string_view icon, const engine::Color& tint,
                                    bool catchesPointers) {
    auto* image = go.AddComponent<engine::Image>();
    // Without an icon the image has no sprite and shows its tint alone; with a clear tint it
    // becomes an unseen pointer target.
    if (!icon.empty()) image->SetSprite(PictureLoader::Load(icon));
    image->SetPreserveAspect(true);
    image->SetColor(tint);
    image->SetRaycastTarget(catchesPointers);
    return image;
}

GameObject* ControlsArt::PlaceControl(GameObject& parent, Control control) {
    GameObject* go = GameObject::Create(std::string(ControlName(control)), parent.GetTransform());
    ControlLayout::Place(*go->AddComponent<RectTransform>(), control);
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<ControlManager>()->control = control;
    return go;
}

engine::Image* ControlsArt::Dress(GameObject& go, std::string_view icon, const engine::Color& face) {
    engine::Image* background = Picture(go, content::icons::kCircle, face, true);
    auto* rect = go.GetComponent<RectTransform>();
    // The children get a fixed size from the face's size at this moment, so the rectangle must be
    // sized before dressing: a 60-unit button gives a 34.8-unit picture. An object without a
    // rectangle gives both children size zero.
    Vector2 size = rect ? rect->Size() : Vector2(0);
    // The halo first, so the picture draws over it.
    RectTransform* haloRect = Node(go, kHaloName, {0.5f, 0.5f}, {0, 0}, size * kIconShare);
    engine::Image* halo = Picture(*haloRect->GetGameObject(), "", kHalo, false);
    RectTransform* iconRect = Node(go, kIconName, {0.5f, 0.5f}, {0, 0}, size * kIconShare);
    engine::Image* picture = Picture(*iconRect->GetGameObject(), icon, kIcon, false);
    // The halo is made from the picture's loaded sprite, so the picture has to exist first. When
    // there is no halo the image is switched off, or it would show as a bare dark shape.
    halo->SetSprite(IconHalo::Of(picture->GetSprite()));
    halo->SetEnabled(halo->GetSprite() != nullptr);
    auto* view = haloRect->GetGameObject()->AddComponent<IconHaloView>();
    view->icon.Reset(picture);
    view->halo.Reset(halo);
    return background;
}

GameObject* ControlsArt::RoundControl(GameObject& parent, Control control, std::string_view icon,
                                      const engine::Color& face, bool tappable) {
    GameObject* go = PlaceControl(parent, control);
    engine::Image* background = Dress(*go, icon, face);
    // Without a Button the face still catches pointers, which leaves the press to a component such
    // as FireButton.
    if (tappable) go->AddComponent<engine::Button>()->SetTargetGraphic(background);
    return go;
}

namespace {
// Searches direct children only and gives null when none has the name. The pose control is dressed
// on its Face child, so its picture is found from that child and not from the control.
engine::Image* ChildImage(GameObject& control, std::string_view name) {
    for (engine::Transform* child : control.GetTransform()->Children())
        if (child->GetGameObject()->Name() == name) return child->GetGameObject()->GetComponent<engine::Image>();
    return nullptr;
}
}  // namespace

engine::Image* ControlsArt::IconOf(GameObject& control) { return ChildImage(control, kIconName); }

engine::Image* ControlsArt::HaloOf(GameObject& control) { return ChildImage(control, kHaloName); }

}  // namespace kestrel
