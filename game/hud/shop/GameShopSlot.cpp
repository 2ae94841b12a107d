/*
 * Wires a shop slot to its own button, picture, texts and buy label when it wakes. The parts are
 * found by their order in the tree, so moving a child changes what the slot picks up.
 */
#include "game/hud/shop/GameShopSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"

namespace kestrel {

void GameShopSlot::Awake() {
    engine::GameObject* go = GetGameObject();
    button.Reset(go->GetComponent<engine::Button>());
    // The search can also return the slot's own background image, so images on the slot object
    // itself are passed over.
    for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true))
        if (image->GetGameObject() != go) {
            picture.Reset(image);
            break;
        }
    auto texts = go->GetComponentsInChildren<engine::Text>(true);
    if (texts.size() >= 1) nameText.Reset(texts[0]);
    if (texts.size() >= 2) priceText.Reset(texts[1]);
    // The child index counts from zero, so index 4 needs at least five children.
    if (GetTransform()->ChildCount() > kBuyLabelChild)
        buyLabel.Reset(GetTransform()->GetChild(kBuyLabelChild)->GetGameObject());
    if (!button || !picture || !nameText || !priceText || !buyLabel)
        engine::LogWarning("shop slot " + go->Name() + " lacks a button, picture, texts or buy label");
}

}  // namespace kestrel
