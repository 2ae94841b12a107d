/*
 * Turns one frame's intent into injected input actions. Each button's remembered state decides
 * whether an event is sent, so Apply has to run every frame: the release of a tap comes from the
 * following call. ReleaseAll reads the same state to undo just what is still held.
 */
#include "game/autopilot/PilotInput.h"

#include "engine/input/InputService.h"

namespace kestrel {

using engine::Vector2;

void PilotInput::Hold(engine::InputService& input, Button& button, bool down) {
    if (button.down == down) return;
    button.down = down;
    input.InjectButton(button.action, down);
}

void PilotInput::Tap(engine::InputService& input, Button& button, bool wanted) {
    // A tap wanted on consecutive frames becomes press, release, press...
    Hold(input, button, wanted && !button.down);
}

void PilotInput::Apply(engine::InputService& input, const PilotIntent& intent) {
    input.InjectVector2("Move", intent.move);
    // Remembered so that ReleaseAll zeroes the stick only if the last Apply left it deflected.
    moving = intent.move != Vector2(0.f);
    // Look is relative: injected every frame, zero included, like mouse motion.
    input.InjectVector2("Look", intent.look);
    Hold(input, fire, intent.fire);
    Hold(input, interact, intent.interact);
    Tap(input, reload, intent.reload);
    Tap(input, melee, intent.melee);
    Tap(input, jump, intent.jump);
    Tap(input, lockCursor, intent.lockCursor);
}

void PilotInput::ReleaseAll(engine::InputService& input) {
    if (moving) input.InjectVector2("Move", Vector2(0.f));
    moving = false;
    for (Button* b : {&fire, &interact, &reload, &melee, &jump, &lockCursor}) Hold(input, *b, false);
}

}  // namespace kestrel
