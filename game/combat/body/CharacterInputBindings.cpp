/*
 * Connects named input actions to a Character's handlers. Bind looks each action up by name, and
 * the two helpers register one callback for its started, performed and canceled phases. Button
 * handlers receive the phase, while vector handlers also receive the value read at that moment.
 */
#include "game/combat/body/CharacterInputBindings.h"

#include "engine/input/InputService.h"
#include "game/combat/body/Character.h"

namespace kestrel {

using namespace engine;

namespace {

using PhaseHandler = void (Character::*)(InputActionPhase);

// Every phase of a button action goes to one handler; the handlers pick the phases they need.
void BindButton(InputService& input, const char* action, Character& character, PhaseHandler handler) {
    // An action the service does not have is skipped, leaving that control unbound while the
    // others still work.
    InputAction* a = input.Action(action);
    if (!a) return;
    // The callback holds a Ref, not the bare reference, so input arriving after the character is
    // destroyed finds null and does nothing.
    Ref<Character> self(&character);
    auto call = [self, handler](const InputAction::CallbackContext& context) {
        if (Character* c = self.Get()) (c->*handler)(context.phase);
    };
    a->OnStarted(call);
    a->OnPerformed(call);
    a->OnCanceled(call);
}

template <class F>
void BindVector(InputService& input, const char* action, Character& character, F handler) {
    InputAction* a = input.Action(action);
    if (!a) return;
    Ref<Character> self(&character);
    auto call = [self, handler](const InputAction::CallbackContext& context) {
        if (Character* c = self.Get()) handler(*c, context.phase, context.ReadVector2());
    };
    a->OnStarted(call);
    a->OnPerformed(call);
    a->OnCanceled(call);
}

}  // namespace

// The shop, pick-up and pause keys belong to the interface above the body (hud/pause).
void CharacterInputBindings::Bind(Character& character, InputService& input) {
    BindButton(input, "Fire", character, &Character::OnTryFire);
    BindButton(input, "Aim", character, &Character::OnTryAiming);
    BindButton(input, "Reload", character, &Character::OnTryPlayReload);
    BindButton(input, "Inspect", character, &Character::OnTryInspect);
    BindButton(input, "Grenade", character, &Character::OnTryThrowGrenade);
    BindButton(input, "Knife", character, &Character::OnTryMelee);
    BindButton(input, "Jump", character, &Character::OnTryJump);
    BindButton(input, "Run", character, &Character::OnTryRun);
    BindButton(input, "Crouch", character, &Character::OnTryCrouch);
    BindButton(input, "LockCursor", character, &Character::OnLockCursor);
    // The pointer refers to this call's reading, so the handler must not keep it.
    BindVector(input, "NextWeapon", character, [](Character& c, InputActionPhase phase, const Vector2& v) {
        c.OnTryInventoryNext(phase, &v);
    });
    // The phase is dropped, yet cancellation still calls OnMove with its reading, so a release is
    // heard too.
    BindVector(input, "Move", character,
               [](Character& c, InputActionPhase, const Vector2& v) { c.OnMove(v); });
    BindVector(input, "Look", character,
               [](Character& c, InputActionPhase, const Vector2& v) { c.OnLook(v); });
}

}  // namespace kestrel
