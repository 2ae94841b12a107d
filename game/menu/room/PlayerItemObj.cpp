/*
 * Paints one lobby slot; a widget reference that is unset is skipped.
 */
#include "game/menu/room/PlayerItemObj.h"

namespace kestrel {

void PlayerItemObj::Setup(const std::string& nickname, const engine::Color& background) {
    if (back) back->SetColor(background);
    if (playerName) playerName->SetText(nickname);
}

}  // namespace kestrel
