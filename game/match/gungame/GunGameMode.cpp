#include "game/match/gungame/GunGameMode.h"

namespace kestrel {

void RegisterGunGameMode(engine::Engine&) {}
void BuildGunGamePlayersTop(engine::GameObject&) {}

}  // namespace kestrel
