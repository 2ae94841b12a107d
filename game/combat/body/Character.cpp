/*
 * Runs a player's body: input, aiming, shooting, reloading, melee, grenades, weapon changes and
 * the animator's parameters. Input handlers mostly set held flags or start an action after asking
 * a gate method. Each action raises a flag such as reloading or bolting, and the gates read these
 * flags so that actions do not overlap. Update turns the held flags into aiming and running, fires
 * automatic weapons, feeds the animator and cameras, and last rebuilds the movement state from
 * keys and touch. Animation events and a few timeouts bring the actions on or to an end.
 */
#include "game/combat/body/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "game/combat/body/CharacterInputBindings.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/body/TouchControlsSource.h"
#include "game/combat/grenades/GrenadeScript.h"
#include "game/combat/health/ICombatRoster.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

using namespace engine;

namespace {

using engine::InputActionPhase;

// Parameter ids, hashed once.
struct Params {
    int leaningForward = Animator::StringToHash("Leaning Forward");
    int movement = Animator::StringToHash("Movement");
    int aimingSpeedMultiplier = Animator::StringToHash("Aiming Speed Multiplier");
    int turning = Animator::StringToHash("Turning");
    int horizontal = Animator::StringToHash("Horizontal");
    int vertical = Animator::StringToHash("Vertical");
    int aimingFloat = Animator::StringToHash("Aiming");
    int playRate = Animator::StringToHash("Play Rate Locomotion");
    int playRateForward = Animator::StringToHash("Play Rate Locomotion Forward");
    int playRateSideways = Animator::StringToHash("Play Rate Locomotion Sideways");
    int playRateBackwards = Animator::StringToHash("Play Rate Locomotion Backwards");
    int aim = Animator::StringToHash("Aim");
    int runningBool = Animator::StringToHash("Running");
    int crouching = Animator::StringToHash("Crouching");
    int reloadingBool = Animator::StringToHash("Reloading");
    int boltAction = Animator::StringToHash("Bolt Action");
    int holsteredBool = Animator::StringToHash("Holstered");
};

// Built on the first call, so the names are hashed when a body first needs them and not while the
// program loads.
const Params& P() {
    static const Params params;
    return params;
}

// The longest distance, measured from the camera, at which a knife attack finds a target.
constexpr float kKnifeRange = 2;
constexpr int kKnifeDamage = 120;
// Seconds after the last shot at which Update stops waiting for the bolt animation and clears its
// flag.
constexpr float kBoltWatchdog = 1;
constexpr float kReloadWatchdog = 5;

}  // namespace

// ------------------------------------------------------------------ lifecycle

void Character::Awake() {
    // Each life starts captured on the desktop scheme, as a shooter does, unless the pause is open.
    cursorLocked = StartsCaptured();
    ApplyCursorLock();
    movementBehaviour.Reset(GetComponent<MovementBehaviour>());
    healthManager.Reset(GetComponent<HealthManager>());
    // A reference that is already set is kept; the search among the children is only the fallback.
    if (!inventory) inventory.Reset(GetGameObject()->GetComponentInChildren<InventoryBehaviour>(true));
    // Registered by name, so that a weapon change can be started with StartCoroutine(this,
    // "Equip", index).
    RegisterSequence(this, "Equip", [this](int index) { return EquipSequence(index); });
    if (auto* input = InputService::Find()) CharacterInputBindings::Bind(*this, *input);
}

void Character::Start() {
    // Online the own body joins the roster itself; offline the bot roster lists it as it spawns it.
    if (const NetworkBody* identity = NetworkBody::Of(*GetGameObject()); identity && identity->isOwn)
        if (ICombatRoster* roster = ICombatRoster::Get()) roster->OnCharacterSpawned(this);
    // The inventory must refresh its weapons first, because RefreshWeaponSetup reads the equipped
    // one from it.
    if (auto* inv = dynamic_cast<Inventory*>(inventory.Get())) inv->RefreshWeapons();
    RefreshWeaponSetup();
    // The knife stays hidden until SetActiveKnife shows it during an attack.
    if (GameObject* k = knife.Get()) k->SetActive(false);
    if (Animator* a = characterAnimator.Get()) {
        // Looked up after RefreshWeaponSetup, which may have installed the weapon's own
        // controller. Later weapon changes swap controllers without asking again, so the layers
        // must sit at the same indexes in each weapon's controller.
        layerHolster = a->GetLayerIndex("Layer Holster");
        layerActions = a->GetLayerIndex("Layer Actions");
        layerOverlay = a->GetLayerIndex("Layer Overlay");
    }
}

void Character::OnDestroy() {
    // Only a body that holds the cursor frees it. It goes straight to the input service and not
    // through SetCursorCaptured, so the player's remembered choice is left alone.
    if (cursorLocked)
        if (auto* input = InputService::Find()) input->SetCursorLocked(false);
}

void Character::ApplyCursorLock() {
    if (auto* input = InputService::Find()) input->SetCursorLocked(cursorLocked);
}

void Character::SetCursorCaptured(bool captured) {
    // A request to capture is dropped when desktop input is not in use, while a request to free
    // the cursor goes through.
    captured = captured && DesktopInput();
    if (captured != cursorLocked) {
        // The mouse's buttons start afresh in their new role.
        holdingButtonFire = false;
        holdingButtonAim = false;
        shotsFired = 0;
        axisLook = Vector2(0.f);
    }
    cursorLocked = captured;
    ApplyCursorLock();
    // The pause and the shop take the cursor for a while; the player's own choice is what stays.
    if (!OverlayOpen() && !shopOpen) Controls().captured = captured;
}

// The flag is written before the cursor changes, because SetCursorCaptured asks OverlayOpen()
// whether the change counts as the player's own choice. With no current player only the flag
// changes. On closing, the cursor is taken back only when the caller asks for it and the shop is
// not open.
void Character::SetOverlayOpen(bool open, bool capture) {
    Controls().overlayOpen = open;
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) return;
    if (open)
        player->SetCursorCaptured(false);
    else if (capture && !player->shopOpen)
        player->SetCursorCaptured(true);
}

void Character::CaptureOnPress() {
    if (cursorLocked || !DesktopInput()) return;
    SetCursorCaptured(true);
    // Marks the click that took the cursor, so that OnTryFire ignores it until the button is
    // released; otherwise the same click would also fire a shot.
    capturePressHeld = true;
}

// ------------------------------------------------------------------ gates

bool Character::CanPlayAnimationFire() const {
    // A shot needs a drawn weapon and no other action under way. Melee, inspecting and grenade
    // throws build on this same test, so a new action flag added here blocks them too, but the
    // reload, holster, weapon change and run gates keep lists of their own.
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanPlayAnimationMelee() const { return CanPlayAnimationFire(); }

bool Character::CanPlayAnimationInspect() const { return CanPlayAnimationFire(); }

bool Character::CanPlayAnimationGrenadeThrow() const {
    if (!CanPlayAnimationFire()) return false;
    // Without a player record the count is 0, so only unlimited grenades can be thrown then.
    return grenadesUnlimited || GetGrenadesCurrent() > 0;
}

bool Character::CanPlayAnimationReload() const {
    if (meleeing || throwingGrenade || reloading || bolting || inspecting) return false;
    const WeaponBehaviour* w = equippedWeapon.Get();
    // A full weapon refuses to reload unless it allows that. Having no weapon passes the gate, and
    // PlayReloadAnimation then does nothing.
    return !(w && !w->CanReloadWhenFull() && w->IsFull());
}

bool Character::CanPlayAnimationHolster() const {
    return !(meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanChangeWeapon() const {
    // A holstered weapon may be changed, but not while the holster movement is still running,
    // since EquipSequence is waiting on that same flag.
    return !(holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanAim() const {
    // Working the bolt does not stop aiming, and a reload stops it only for weapons that cannot
    // reload while aimed.
    if (holstered || holstering || meleeing || throwingGrenade || inspecting) return false;
    const WeaponBehaviour* w = equippedWeapon.Get();
    return !(reloading && w && !w->CanReloadAimed());
}

bool Character::CanRun() const {
    if (meleeing || throwingGrenade || reloading || bolting || inspecting) return false;
    // Reads the aiming flag that Update has set just before, so aiming wins over running in the
    // same frame.
    if (IsCrouching() || aiming) return false;
    const WeaponBehaviour* w = equippedWeapon.Get();
    // Holding the trigger stops a run only while there is something to shoot; an empty weapon does
    // not slow the player.
    if (holdingButtonFire && w && w->HasAmmunition()) return false;
    if (axisMovement.y <= 0) return false;
    // Refuses full sideways movement. An x of -1 or 1 gives 0, below 0.01, while a diagonal x of
    // 0.7 gives 0.3 and may run, provided y is positive.
    if (std::abs(std::abs(axisMovement.x) - 1) < 0.01f) return false;
    return true;
}

// ------------------------------------------------------------------ every frame

void Character::Update() {
    const float dt = Time::deltaTime();
    const float now = Time::time();
    WeaponBehaviour* weapon = equippedWeapon.Get();
    Scope* scope = equippedWeaponScope.Get();

    // Aiming must be worked out before running, because CanRun refuses while aiming is set.
    aiming = holdingButtonAim && CanAim();
    running = holdingButtonRun && CanRun();

    // The scope is told only when aiming changes; wasAiming holds the last frame's value and is
    // updated further down.
    if (scope && aiming && !wasAiming) scope->OnAim();
    if (scope && !aiming && wasAiming) scope->OnAimStop();

    if (holdingButtonFire) {
        if (CanPlayAnimationFire() && weapon && weapon->HasAmmunition() && weapon->IsAutomatic()) {
            // The rate is in shots per minute, so 60 divided by it is the gap in seconds: at 600 a
            // shot may follow after more than 0.1 s. At most one shot is fired per frame, whatever
            // the frame's length.
            if (now - lastShotTime > 60.f / weapon->GetRateOfFire()) Fire();
        } else {
            // Holding the trigger of a weapon that cannot fire automatically, or during a blocking
            // action, starts the shot count afresh.
            shotsFired = 0;
        }
    }
    // On a free cursor the on-screen controls drive the body (the mouse then acts as a finger).
    TouchControlsSource* touch = cursorLocked ? nullptr : TouchControlsSource::Active();
    if (touch) {
        const float sensitivity = aiming && scope ? scope->GetMultiplierMouseSensitivity() : 1.f;
        // A scope's multiplier scales touch look only while aiming, as OnLook does for the mouse.
        axisLook = touch->ConsumeLookVector() * sensitivity;
    }

    UpdateAnimator();

    // Read back after UpdateAnimator, so the cameras follow the animator's damped aiming value and
    // not the on/off flag.
    if (Animator* a = characterAnimator.Get()) aimingAlpha = a->GetFloat(P().aimingFloat);
    // Closes a share of the remaining gap each frame: at 60 frames per second the share is 0.2, so
    // from 0 the value goes to 0.2 and then 0.36. The clamp keeps a long frame from overshooting
    // the target.
    crouchingAlpha += ((IsCrouching() ? 1.f : 0.f) - crouchingAlpha) * math::Clamp01(12 * dt);
    runningAlpha += ((running ? 1.f : 0.f) - runningAlpha) * math::Clamp01(runningInterpolationSpeed * dt);

    weapon = equippedWeapon.Get();
    const float aimWorld = weapon ? weapon->GetFieldOfViewMultiplierAim() : 1;
    const float aimWeapon = weapon ? weapon->GetFieldOfViewMultiplierAimWeapon() : 1;
    const float aimAlpha = math::Clamp01(aimingAlpha);
    // Aiming blends the view towards its multiplied value and running scales the result. With a
    // field of 100, an aim multiplier of 0.9 and half aim the view is 95; a running multiplier of
    // 1.1 at full run makes it 104.5. The weapon camera below takes the aim part only.
    if (Camera* world = cameraWorld.Get())
        world->SetFieldOfView((1 + (fieldOfViewRunningMultiplier - 1) * math::Clamp01(runningAlpha)) *
                              (fieldOfView + (fieldOfView * aimWorld - fieldOfView) * aimAlpha));
    if (Camera* depth = cameraDepth.Get())
        depth->SetFieldOfView(fieldOfViewWeapon + (fieldOfViewWeapon * aimWeapon - fieldOfViewWeapon) * aimAlpha);

    wasAiming = aiming;

    // The crouch key is asked every frame, as the touch pose chooser is, so that a crouch refused
    // in the air happens on landing. Keys work with the cursor captured or free; on a free cursor
    // the on-screen controls add theirs, and a moving key wins over the stick.
    bool crouch = holdingButtonCrouch;
    // Rebuilt from the keys every frame, so touch input does not linger once the finger is lifted.
    // These values are written after the gates and the animator have run, and so take effect there
    // in the next frame.
    holdingButtonRun = keyRun;
    axisMovement = keyMovement;
    if (touch) {
        holdingButtonRun = keyRun || touch->IsRunPose();
        crouch = crouch || touch->IsSitPose();
        holdingButtonAim = touch->IsAiming();
        if (keyMovement == Vector2(0.f)) axisMovement = touch->MoveVector();
    }
    if (MovementBehaviour* m = movementBehaviour.Get()) m->TryCrouch(crouch);

    // Frees the controller when an animation-ended event was missed.
    if (bolting && lastShotTime != 0 && now - lastShotTime > kBoltWatchdog) UpdateBolt(false);
    if (reloading && lastShotTime != 0 && now - lastShotTime > kReloadWatchdog) reloading = false;
}

void Character::UpdateAnimator() {
    Animator* a = characterAnimator.Get();
    if (!a) return;
    const Params& p = P();
    const float dt = Time::deltaTime();
    WeaponBehaviour* weapon = equippedWeapon.Get();
    MovementBehaviour* movement = movementBehaviour.Get();

    // Ends the animator's reload loop once nothing is missing: 30 of 30 gives 0 and stops it, 29
    // of 30 gives 1 and lets it go on. The weapon's own animator is switched off with it, so the
    // arms and the weapon stay in step.
    if (a->GetBool(p.reloadingBool) && weapon && weapon->GetAmmunitionTotal() - weapon->GetAmmunitionCurrent() <= 0) {
        a->SetBool(p.reloadingBool, false);
        if (Animator* wa = weapon->GetAnimator()) wa->SetBool("Reloading", false);
    }

    // The calls with a damp time and dt ease towards their value over several frames, which keeps
    // the blends from snapping.
    a->SetFloat(p.leaningForward, math::Clamp01(axisMovement.y), 0.5f, dt);
    // The two axes are summed and capped: a diagonal of 0.7 and 0.7 gives 1.4 and is written as 1.
    a->SetFloat(p.movement, std::min(std::abs(axisMovement.x) + std::abs(axisMovement.y), 1.f), dampTimeLocomotion, dt);
    a->SetFloat(p.turning, std::abs(axisLook.x), dampTimeTurning, dt);
    a->SetFloat(p.horizontal, axisMovement.x, dampTimeLocomotion, dt);
    a->SetFloat(p.vertical, axisMovement.y, dampTimeLocomotion, dt);
    a->SetFloat(p.aimingFloat, aiming ? 1.f : 0.f, dampTimeAiming, dt);
    // In the air, or without a movement component, the locomotion play rate eases to 0.
    a->SetFloat(p.playRate, movement && movement->IsGrounded() ? 1.f : 0.f, 0.2f, dt);
    a->SetFloat(p.playRateForward, movement ? movement->GetMultiplierForward() : 1.f, 0.2f, dt);
    a->SetFloat(p.playRateSideways, movement ? movement->GetMultiplierSideways() : 1.f, 0.2f, dt);
    a->SetFloat(p.playRateBackwards, movement ? movement->GetMultiplierBackwards() : 1.f, 0.2f, dt);

    // These are set without damping, so the animator sees the new state in the same frame.
    a->SetFloat(p.aimingSpeedMultiplier, aimingSpeedMultiplier);
    a->SetBool(p.aim, aiming);
    a->SetBool(p.runningBool, running);
    a->SetBool(p.crouching, IsCrouching());
}

// ------------------------------------------------------------------ actions

void Character::Fire() {
    // Neither ammunition, fire rate nor the gates are checked here; Update and PressFire do that
    // before they call.
    WeaponBehaviour* weapon = equippedWeapon.Get();
    if (!weapon) return;
    shotsFired += 1;
    lastShotTime = Time::time();
    Scope* scope = equippedWeaponScope.Get();
    weapon->Fire(aiming && scope ? scope->GetMultiplierSpread() : 1.f);
    if (Animator* a = characterAnimator.Get()) a->CrossFade("Fire", 0.05f, layerOverlay, 0);
    // Asked after the shot, so the last round does not work the bolt. An empty weapon goes on to
    // the automatic reload instead, if it has one.
    if (weapon->IsBoltAction() && weapon->HasAmmunition()) UpdateBolt(true);
    if (!weapon->HasAmmunition() && weapon->GetAutomaticallyReloadOnEmpty()) StartCoroutine(this, TryReloadAutomatic());
}

Coroutine Character::TryReloadAutomatic() {
    WeaponBehaviour* weapon = equippedWeapon.Get();
    // The delay is that of the weapon held when the wait begins.
    co_await WaitForSeconds{weapon ? weapon->GetAutomaticallyReloadOnEmptyDelay() : 0.f};
    PlayReloadAnimation();
}

void Character::FireEmpty() {
    // A dry shot also moves lastShotTime, the time from which the fire rate and the timeouts in
    // Update are counted.
    lastShotTime = Time::time();
    if (Animator* a = characterAnimator.Get()) a->CrossFade("Fire Empty", 0.05f, layerOverlay, 0);
    if (WeaponBehaviour* weapon = equippedWeapon.Get()) PlaySound(weapon->GetAudioClipFireEmpty());
}

void Character::UpdateBolt(bool value) {
    // Starts and ends the bolt action alike. Only the start plays a sound, so clearing it when
    // nothing was bolting is silent.
    bolting = value;
    if (Animator* a = characterAnimator.Get()) a->SetBool(P().boltAction, value);
    if (value)
        if (WeaponBehaviour* weapon = equippedWeapon.Get()) PlaySound(weapon->GetAudioClipBoltAction());
}

void Character::PlayReloadAnimation() {
    WeaponBehaviour* weapon = equippedWeapon.Get();
    if (!weapon) return;
    // A weapon loaded in cycles always opens with its own state. Otherwise the state depends on
    // whether rounds are left, as an empty weapon has a separate animation.
    const char* state = weapon->HasCycledReload() ? "Reload Open" : weapon->HasAmmunition() ? "Reload" : "Reload Empty";
    if (Animator* a = characterAnimator.Get()) {
        a->Play(state, layerActions, 0);
        a->SetBool(P().reloadingBool, true);
    }
    reloading = true;
    weapon->Reload();
}

void Character::Inspect() {
    inspecting = true;
    if (Animator* a = characterAnimator.Get()) a->CrossFade("Inspect", 0, layerActions, 0);
}

void Character::PlayGrenadeThrow() {
    // Starts only the movement and its sound, on both arm layers. The grenade is created and
    // counted in Grenade().
    throwingGrenade = true;
    PlayRandom(audioClipsGrenadeThrow);
    if (Animator* a = characterAnimator.Get()) {
        a->CrossFade("Grenade Throw", 0.15f, a->GetLayerIndex("Layer Actions Arm Left"), 0);
        a->CrossFade("Grenade Throw", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"), 0);
    }
}

void Character::Grenade() {
    Camera* camera = cameraWorld.Get();
    if (grenadePrefab.empty() || !camera) return;
    if (!Engine::Get().GetResources().HasTemplate(grenadePrefab)) return;
    // Taken off only after the camera and the template have been found, so a throw that cannot
    // happen costs no grenade.
    if (!grenadesUnlimited && playerData) playerData->grenadesCount -= 1;
    Transform* t = camera->GetTransform();
    // The grenade starts ahead of the camera along its view, by grenadeSpawnOffset, and faces the
    // same way.
    GameObject* grenade = Instantiate(grenadePrefab, t->Position() + t->Forward() * grenadeSpawnOffset, t->Rotation());
    if (auto* script = grenade ? grenade->GetComponent<GrenadeScript>() : nullptr) script->SetThrower(this);
}

void Character::PlayMelee() {
    meleeing = true;
    PlayRandom(audioClipsMelee);
    if (Animator* a = characterAnimator.Get()) {
        a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Left"), 0);
        a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"), 0);
    }
    Camera* camera = cameraWorld.Get();
    if (!camera) return;
    // The ray leaves through the centre of the view, at half its width and height, and the damage
    // is dealt at once and not when the animation lands.
    CameraRay ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kKnifeRange)) return;
    if (!hit.collider) return;
    // The collider may belong to a part of the body, so the health is looked for on its parents as
    // well. A wall has none and takes nothing. An attacker without a record counts as actor 0.
    if (auto* target = hit.collider->GetGameObject()->GetComponentInParent<HealthManager>())
        target->OnDamage(kKnifeDamage, playerData ? playerData->actorId : 0, false);
}

void Character::SetHolstered(bool value) {
    // Sets the state, the sound and the animator together but leaves the holstering flag to the
    // caller.
    holstered = value;
    if (WeaponBehaviour* weapon = equippedWeapon.Get())
        PlaySound(value ? weapon->GetAudioClipHolster() : weapon->GetAudioClipUnholster());
    if (Animator* a = characterAnimator.Get()) a->SetBool(P().holsteredBool, holstered);
}

bool Character::HolsterCannotSignal() const {
    // Tells EquipSequence that waiting for the animation's end is pointless: there is no running
    // animator or controller, the layer or state is missing, or the clip is already over. Without
    // this test such a body would be stuck halfway through a weapon change.
    const Animator* a = characterAnimator.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->GetController()) return true;
    int layer = a->GetLayerIndex("Layer Holster");
    if (layer < 0 || !a->HasState(layer, "Holster")) return true;
    // The holster clip has played through to its held pose: its end has passed.
    return a->GetCurrentStateInfo(layer).IsName("Holstered");
}

Coroutine Character::EquipSequence(int index) {
    // Puts the old weapon away, waits for that to end, then swaps and draws the new one. With the
    // weapon already holstered the wait is skipped.
    if (!holstered) {
        holstering = true;
        SetHolstered(true);
        co_await WaitUntil{[this] { return !holstering || HolsterCannotSignal(); }};
        // Cleared by hand, because the wait may have ended through HolsterCannotSignal with the
        // flag still set; left on, it would keep blocking fire and the next change.
        holstering = false;
    }
    // Whatever the old weapon had under way must not hold back the new one.
    reloading = false;
    UpdateBolt(false);
    SetHolstered(false);
    if (Animator* a = characterAnimator.Get()) a->Play("Unholster", layerHolster, 0);
    if (InventoryBehaviour* inv = inventory.Get()) inv->Equip(index);
    // Comes after Equip, so that the weapon, its controller and its attachments are read from the
    // new choice.
    RefreshWeaponSetup();
}

void Character::RefreshWeaponSetup() {
    InventoryBehaviour* inv = inventory.Get();
    WeaponBehaviour* weapon = inv ? inv->GetEquipped() : nullptr;
    // Keeps the cached weapon in line with the inventory. The other methods use this reference, so
    // it must be refreshed after each change of the equipped weapon.
    equippedWeapon.Reset(weapon);
    if (!weapon) return;
    if (Animator* a = characterAnimator.Get())
        if (auto controller = weapon->GetAnimatorController()) a->SetController(controller);
    weaponAttachmentManager.Reset(weapon->GetAttachmentManager());
    WeaponAttachmentManager* manager = weaponAttachmentManager.Get();
    if (!manager) return;
    equippedWeaponScope.Reset(manager->GetEquippedScope());
    equippedWeaponMagazine.Reset(manager->GetEquippedMagazine());
}

void Character::OnGameShopStateChanged(bool visible) {
    // Stored before the cursor changes, so that SetCursorCaptured does not take the shop's release
    // for the player's own choice. Closing the shop leaves the cursor free while the pause is
    // still open.
    shopOpen = visible;
    SetCursorCaptured(!visible && !OverlayOpen());
}

int Character::GetGrenadesCurrent() const { return playerData ? playerData->grenadesCount : 0; }

bool Character::IsCrouching() const {
    const MovementBehaviour* m = movementBehaviour.Get();
    return m && m->IsCrouching();
}

// ------------------------------------------------------------------ animation events

void Character::EjectCasing() {
    if (WeaponBehaviour* weapon = equippedWeapon.Get()) weapon->EjectCasing();
}

void Character::FillAmmunition(int amount) {
    if (WeaponBehaviour* weapon = equippedWeapon.Get()) weapon->FillAmmunition(amount);
}

void Character::SetActiveMagazine(int active) {
    // Animation events pass a number here: 0 hides the magazine and any other value shows it. A
    // weapon without a magazine is skipped.
    if (Magazine* magazine = equippedWeaponMagazine.Get()) magazine->GetGameObject()->SetActive(active != 0);
}

void Character::SetSlideBack(int back) {
    if (WeaponBehaviour* weapon = equippedWeapon.Get()) weapon->SetSlideBack(back);
}

void Character::SetActiveKnife(int active) {
    if (GameObject* k = knife.Get()) k->SetActive(active != 0);
}

// ------------------------------------------------------------------ desktop input actions

void Character::PressFire() {
    // One press has three outcomes: an empty weapon clicks, a single-shot weapon fires if its gap
    // has passed (0.2 s at 300 shots per minute), and an automatic one leaves the shooting to
    // Update.
    if (!CanPlayAnimationFire()) return;
    WeaponBehaviour* weapon = equippedWeapon.Get();
    if (!weapon) return;
    if (!weapon->HasAmmunition()) {
        FireEmpty();
    } else if (!weapon->IsAutomatic()) {
        if (Time::time() - lastShotTime > 60.f / weapon->GetRateOfFire()) Fire();
    } else {
        shotsFired = 0;  // automatic fire is the per-frame update's, while the trigger is held
    }
}

// The mouse's actions (fire, aim, look) act only on a captured cursor; on a free one the mouse is
// a pointer of the interface. Releases always count, so nothing stays held across a change.
void Character::OnTryFire(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Started:
            // A press on a free cursor does not set the held flag, nor does the click that
            // captured it; that click stays ignored until its release clears capturePressHeld.
            if (!cursorLocked || capturePressHeld) return;
            holdingButtonFire = true;
            shotsFired = 0;
            break;
        case InputActionPhase::Canceled:
            holdingButtonFire = false;
            shotsFired = 0;
            capturePressHeld = false;
            break;
        case InputActionPhase::Performed:
            if (cursorLocked && !capturePressHeld) PressFire();
            break;
        default:
            break;
    }
}

void Character::OnTryAiming(InputActionPhase phase) {
    if (phase == InputActionPhase::Canceled && holdToAim) holdingButtonAim = false;
    if (!cursorLocked) return;
    if (holdToAim) {
        if (phase == InputActionPhase::Started) holdingButtonAim = true;
    } else if (phase == InputActionPhase::Performed) {
        // In toggle mode only the performed phase counts, so one press starts aiming and the next
        // ends it, and letting go changes nothing.
        holdingButtonAim = !holdingButtonAim;
    }
}

// Keys reach the same gated actions as the on-screen buttons, whatever the cursor does.
void Character::OnTryPlayReload(InputActionPhase phase) {
    if (phase == InputActionPhase::Performed && CanPlayAnimationReload()) PlayReloadAnimation();
}

void Character::OnTryInspect(InputActionPhase phase) {
    if (phase == InputActionPhase::Performed && CanPlayAnimationInspect()) Inspect();
}

void Character::OnTryHolster(InputActionPhase phase) {
    if (meleeing || throwingGrenade || reloading || bolting || inspecting) return;
    if (phase == InputActionPhase::Performed) {
        SetHolstered(!holstered);
        holstering = true;
    } else if (phase == InputActionPhase::Started && holstered) {
        SetHolstered(false);
        holstering = true;
    }
}

void Character::OnTryThrowGrenade(InputActionPhase phase) {
    if (phase == InputActionPhase::Performed && CanPlayAnimationGrenadeThrow()) PlayGrenadeThrow();
}

void Character::OnTryMelee(InputActionPhase phase) {
    if (phase == InputActionPhase::Performed && CanPlayAnimationMelee()) PlayMelee();
}

void Character::OnTryRun(InputActionPhase phase) {
    if (holdToRun) {
        // keyRun remembers the key's own state apart from touch. Update rebuilds holdingButtonRun
        // from it each frame, so a change made only to holdingButtonRun would be lost.
        if (phase == InputActionPhase::Started) keyRun = true;
        if (phase == InputActionPhase::Canceled) keyRun = false;
    } else if (phase == InputActionPhase::Performed) {
        keyRun = !keyRun;
    }
    holdingButtonRun = keyRun;
}

void Character::OnTryJump(InputActionPhase phase) {
    if (phase == InputActionPhase::Performed)
        if (MovementBehaviour* m = movementBehaviour.Get()) m->Jump();
}

void Character::OnTryCrouch(InputActionPhase phase) {
    // Held to crouch; letting go stands up as soon as there is room (the every-frame update asks).
    if (phase == InputActionPhase::Started) holdingButtonCrouch = true;
    if (phase == InputActionPhase::Canceled) holdingButtonCrouch = false;
}

void Character::OnTryInventoryNext(InputActionPhase phase, const Vector2* scroll) {
    if (phase != InputActionPhase::Performed) return;
    InventoryBehaviour* inv = inventory.Get();
    if (!inv) return;
    // A downward scroll takes the inventory's last index; an upward one, or a key press that
    // brings no scroll value, takes the next.
    int target = scroll && scroll->y < 0 ? inv->GetLastIndex() : inv->GetNextIndex();
    // When the target is already in hand, as can happen with a single weapon, nothing is started
    // and the weapon is not put away and drawn again.
    if (target != inv->GetEquippedIndex() && CanChangeWeapon()) StartCoroutine(this, "Equip", target);
}

void Character::OnLockCursor(InputActionPhase phase) {
    if (phase != InputActionPhase::Performed) return;
    // The pause and the shop need the pointer: no capture while they are open.
    if (!cursorLocked && (OverlayOpen() || shopOpen)) return;
    // Freeing a captured cursor is not held back by the check above, which concerns capture only.
    SetCursorCaptured(!cursorLocked);
}

void Character::OnMove(const Vector2& value) {
    // Kept apart from axisMovement because Update overwrites that with the stick when no movement
    // key is held.
    keyMovement = value;
    axisMovement = value;
}

void Character::OnLook(const Vector2& value) {
    axisLook = cursorLocked ? value : Vector2(0.f);
    if (equippedWeapon && equippedWeaponScope) {
        // With a weapon and a scope the look is tripled, and while aiming also scaled by the
        // scope: an input of 2 becomes 6, or 3 with a scope multiplier of 0.5.
        float scale = aiming ? 3 * equippedWeaponScope->GetMultiplierMouseSensitivity() : 3.f;
        axisLook *= scale;
    }
}

void Character::OnUpdateTutorial(InputActionPhase phase) {
    // The text shows only while the key is held.
    if (phase == InputActionPhase::Started) tutorialTextVisible = true;
    if (phase == InputActionPhase::Canceled) tutorialTextVisible = false;
}

// ------------------------------------------------------------------ helpers

Vector3 Character::WeaponPosition() const {
    if (const WeaponBehaviour* weapon = equippedWeapon.Get()) return weapon->GetTransform()->Position();
    // Without a weapon, sounds come from the body's own position.
    return GetTransform()->Position();
}

void Character::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    // In a scene without a sound manager the call is silently dropped.
    if (auto* sounds = ShotSoundManager::get()) sounds->MakeSound(clip, WeaponPosition(), 1);
}

void Character::PlayRandom(const AudioClipList& clips) const {
    // An empty list must stop here, as there would be no valid index to draw. With 3 clips the
    // draw gives 0 to 2.
    if (clips.empty()) return;
    PlaySound(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace kestrel
