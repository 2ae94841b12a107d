#pragma once

#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace kestrel::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// One item slot of the shop screen. It finds its parts on creation: the button on its own
// object, the first picture and the first two texts below it (name, then price), and the buy
// label as child number kBuyLabelChild. A missing part is a warning and stays empty.
class GameShopSlot : public engine::Behaviour {
public:
    static constexpr int kBuyLabelChild = 4;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> buyLabel;

    void Awake() override;
};

}  // namespace kestrel
