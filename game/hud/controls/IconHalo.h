#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Image;
class Sprite;
}  // namespace kestrel::engine

namespace kestrel {

// The see-through white control pictures vanish on pale floors (desert sand, white tiles). Each
// gets a dark halo behind it (ControlsArt::kHalo): the picture's shape grown by a few pixels,
// so the white picture keeps an edge on white and stays white on black.
class IconHalo {
public:
    static constexpr int kRadius = 3;  // pixels of the picture
    // White with the grown shape as alpha; made once per picture and game. A picture not stored
    // as RGBA has none.
    static std::shared_ptr<engine::Sprite> Of(const std::shared_ptr<engine::Sprite>& picture);
};

// Keeps a halo on the picture it lies behind when the control changes its picture (the pose
// button, the pick-up button's weapon) or hides it.
class IconHaloView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> halo;
    void LateUpdate() override;

private:
    const engine::Sprite* shownFor = nullptr;
};

}  // namespace kestrel
