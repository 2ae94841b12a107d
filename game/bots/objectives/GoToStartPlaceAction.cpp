#include "game/bots/objectives/GoToStartPlaceAction.h"

namespace kestrel {

// Act does nothing, so running this action leaves the bot's state unchanged.
void GoToStartPlaceAction::Act(StateController&) {}

}  // namespace kestrel
