#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The shop button and the shop screen of the classic interface, placed under `uiRoot`.
void BuildGameShop(engine::GameObject& uiRoot);
// The shop button alone (the controls editor shows it without a shop behind it).
void BuildGameShopButton(engine::GameObject& uiRoot);
// Puts the shop's area check on every local player's body ("player_new").
void RegisterShopTemplates(engine::Resources& resources);

}  // namespace kestrel
