#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "game/hud/controls/Control.h"

namespace kestrel::engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace kestrel::engine

namespace kestrel {

// The look of the on-screen controls: round, see-through buttons with white pictures. Pictures
// that are not there yet leave their tinted shape visible.
class ControlsArt {
public:
    static constexpr engine::Color kFace{1, 1, 1, 0.22f};
    static constexpr engine::Color kChosenFace{1, 1, 1, 0.6f};
    static constexpr engine::Color kFireFace{0.92f, 0.17f, 0.17f, 0.45f};
    static constexpr engine::Color kIcon{1, 1, 1, 0.92f};
    // Behind every picture: its shape grown (IconHalo), so white pictures read on white floors.
    static constexpr engine::Color kHalo{0, 0, 0, 0.6f};
    static constexpr engine::Color kStickBase{1, 1, 1, 0.18f};
    static constexpr engine::Color kStickKnob{1, 1, 1, 0.55f};
    static constexpr engine::Color kClear{0, 0, 0, 0};

    // A child with a rectangle anchored at `anchor`, centred there unless `pivot` says otherwise.
    static engine::RectTransform* Node(engine::GameObject& parent, std::string_view name,
                                       engine::Vector2 anchor, engine::Vector2 position,
                                       engine::Vector2 size);
    // A child covering the whole of `parent`.
    static engine::RectTransform* Fill(engine::GameObject& parent, std::string_view name);
    // An image of the picture at `icon` (none: the tint alone).
    static engine::Image* Picture(engine::GameObject& go, std::string_view icon, const engine::Color& tint,
                                  bool catchesPointers);
    // A child named after `control` on the control's default place, with a canvas group and the
    // manager that applies the player's layout.
    static engine::GameObject* PlaceControl(engine::GameObject& parent, Control control);
    // A round face on `go` (its pointer target) with a centred picture; returns the face.
    static engine::Image* Dress(engine::GameObject& go, std::string_view icon, const engine::Color& face);
    // A placed control dressed as a round button; `tappable` adds a Button that tints the face
    // while pressed.
    static engine::GameObject* RoundControl(engine::GameObject& parent, Control control,
                                            std::string_view icon, const engine::Color& face, bool tappable);
    // The picture of a round control, and the dark halo behind it.
    static engine::Image* IconOf(engine::GameObject& control);
    static engine::Image* HaloOf(engine::GameObject& control);
};

}  // namespace kestrel
