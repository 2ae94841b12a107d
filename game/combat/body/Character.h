#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/listeners/IOnGameShopStateChanged.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

class MovementBehaviour;
class WeaponBehaviour;
class WeaponAttachmentManager;
class Scope;
class Magazine;

// The local player's first-person controller: action flags and their gates, the per-frame update
// that turns input into aiming, running, automatic fire, field of view and animation parameters,
// the actions themselves and the animation events that end them.
class Character : public CharacterBehaviour, public IOnGameShopStateChanged {
public:
    // Desktop controls (keyboard and mouse) instead of the touch controls, for this game.
    static bool DesktopInput() { return Controls().desktopInput; }
    static void SetDesktopInput(bool desktop) { Controls().desktopInput = desktop; }
    // An overlay that needs the pointer (the pause) lies over the match: while it is open the
    // cursor stays free. Opening frees the local player's cursor; closing with `capture` takes it
    // again on the desktop scheme (unless the shop is open).
    static bool OverlayOpen() { return Controls().overlayOpen; }
    static void SetOverlayOpen(bool open, bool capture);
    // Whether a new life starts with the cursor captured: as the player last left it.
    static bool StartsCaptured() { return DesktopInput() && Controls().captured && !OverlayOpen(); }
    // As if the player had last captured (or freed) the cursor.
    static void SetCursorChoice(bool captured) { Controls().captured = captured; }

    // ---- configuration (template values) ----
    bool grenadesUnlimited = false;
    float grenadeSpawnOffset = 1;
    std::string grenadePrefab;
    engine::Ref<engine::GameObject> knife;
    engine::Ref<engine::Camera> cameraWorld;
    engine::Ref<engine::Camera> cameraDepth;
    float dampTimeTurning = 0.4f;
    float dampTimeLocomotion = 0.15f;
    float dampTimeAiming = 0.3f;
    float runningInterpolationSpeed = 12;
    float aimingSpeedMultiplier = 1;
    engine::Ref<engine::Animator> characterAnimator;
    float fieldOfView = 100;
    float fieldOfViewRunningMultiplier = 1.05f;
    float fieldOfViewWeapon = 55;
    AudioClipList audioClipsMelee;
    AudioClipList audioClipsGrenadeThrow;
    bool holdToRun = true;
    bool holdToAim = true;

    // ---- input state, written by the controls ----
    bool holdingButtonAim = false;
    bool holdingButtonRun = false;
    bool holdingButtonFire = false;
    bool holdingButtonCrouch = false;
    engine::Vector2 axisMovement{0.f};
    engine::Vector2 axisLook{0.f};
    int shotsFired = 0;

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- gates ----
    bool CanAim() const;
    bool CanRun() const;
    bool CanPlayAnimationFire() const;
    bool CanPlayAnimationReload() const;
    bool CanPlayAnimationGrenadeThrow() const;
    bool CanPlayAnimationMelee() const;
    bool CanPlayAnimationHolster() const;
    bool CanChangeWeapon() const;
    bool CanPlayAnimationInspect() const;

    // ---- actions ----
    void Fire();
    void FireEmpty();
    // A press of the trigger: a dry click when empty, one shot of a semi-automatic weapon unless
    // it is pressed again within 60 / rate of fire seconds; automatic fire comes from Update.
    void PressFire();
    void PlayReloadAnimation();
    void Inspect();
    void PlayGrenadeThrow();
    void PlayMelee();
    void RefreshWeaponSetup();
    void OnGameShopStateChanged(bool visible) override;
    // Captures (mouse look and fire) or frees (the mouse is a pointer on the interface) the
    // cursor; only the desktop scheme ever captures it.
    void SetCursorCaptured(bool captured);
    // Captures the cursor with a press of the fire button that is therefore not a shot (a click
    // on the view while the cursor is free; the interface decides what the view is).
    void CaptureOnPress();

    // ---- desktop input actions ----
    void OnTryFire(engine::InputActionPhase phase);
    void OnTryPlayReload(engine::InputActionPhase phase);
    void OnTryInspect(engine::InputActionPhase phase);
    void OnTryAiming(engine::InputActionPhase phase);
    void OnTryHolster(engine::InputActionPhase phase);
    void OnTryThrowGrenade(engine::InputActionPhase phase);
    void OnTryMelee(engine::InputActionPhase phase);
    void OnTryRun(engine::InputActionPhase phase);
    void OnTryJump(engine::InputActionPhase phase);
    void OnTryCrouch(engine::InputActionPhase phase);
    // `scroll` is set when the input is a 2-vector (the mouse wheel).
    void OnTryInventoryNext(engine::InputActionPhase phase, const engine::Vector2* scroll);
    void OnLockCursor(engine::InputActionPhase phase);
    void OnMove(const engine::Vector2& value);
    void OnLook(const engine::Vector2& value);
    void OnUpdateTutorial(engine::InputActionPhase phase);

    // ---- CharacterBehaviour ----
    int GetShotsFired() const override { return shotsFired; }
    bool IsLowered() const override { return false; }  // no weapon-lowering component on our bodies
    engine::Camera* GetCameraWorld() const override { return cameraWorld.Get(); }
    engine::Camera* GetCameraDepth() const override { return cameraDepth.Get(); }
    InventoryBehaviour* GetInventory() const override { return inventory.Get(); }
    int GetGrenadesCurrent() const override;
    int GetGrenadesTotal() const override { return 5; }
    bool IsRunning() const override { return running; }
    bool IsHolstered() const override { return holstered; }
    bool IsCrouching() const override;
    bool IsReloading() const override { return reloading; }
    bool IsThrowingGrenade() const override { return throwingGrenade; }
    bool IsMeleeing() const override { return meleeing; }
    bool IsAiming() const override { return aiming; }
    bool IsCursorLocked() const override { return cursorLocked; }
    bool IsTutorialTextVisible() const override { return tutorialTextVisible; }
    engine::Vector2 GetInputMovement() const override { return axisMovement; }
    engine::Vector2 GetInputLook() const override { return axisLook; }
    const AudioClipList& GetAudioClipsGrenadeThrow() const override { return audioClipsGrenadeThrow; }
    const AudioClipList& GetAudioClipsMelee() const override { return audioClipsMelee; }
    bool IsInspecting() const override { return inspecting; }
    bool IsHoldingButtonFire() const override { return holdingButtonFire; }

    void EjectCasing() override;
    void FillAmmunition(int amount) override;
    void Grenade() override;
    void SetActiveMagazine(int active) override;
    void AnimationEndedBolt() override { UpdateBolt(false); }
    void AnimationEndedReload() override { reloading = false; }
    void AnimationEndedGrenadeThrow() override { throwingGrenade = false; }
    void AnimationEndedMelee() override { meleeing = false; }
    void AnimationEndedInspect() override { inspecting = false; }
    void AnimationEndedHolster() override { holstering = false; }
    void SetSlideBack(int back) override;
    void SetActiveKnife(int active) override;

    // ---- read-outs ----
    bool IsShopOpen() const { return shopOpen; }
    bool IsHolstering() const { return holstering; }
    bool IsBolting() const { return bolting; }
    float GetLastShotTime() const { return lastShotTime; }
    WeaponBehaviour* GetEquippedWeapon() const { return equippedWeapon.Get(); }
    Scope* GetEquippedScope() const { return equippedWeaponScope.Get(); }
    MovementBehaviour* GetMovement() const { return movementBehaviour.Get(); }
    float GetAimingAlpha() const { return aimingAlpha; }
    float GetRunningAlpha() const { return runningAlpha; }
    float GetCrouchingAlpha() const { return crouchingAlpha; }

private:
    void UpdateAnimator();
    void UpdateBolt(bool value);
    void SetHolstered(bool value);
    void ApplyCursorLock();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const;
    void PlayRandom(const AudioClipList& clips) const;
    engine::Vector3 WeaponPosition() const;
    // The holster can no longer end with its event: no animator to play it, or its pose is held.
    bool HolsterCannotSignal() const;
    engine::Coroutine EquipSequence(int index);
    engine::Coroutine TryReloadAutomatic();

    bool reloading = false, inspecting = false, throwingGrenade = false, meleeing = false;
    bool holstering = false, holstered = false, bolting = false;
    bool aiming = false, wasAiming = false, running = false;
    float lastShotTime = 0;
    bool tutorialTextVisible = false;
    bool cursorLocked = false;
    bool shopOpen = false;
    // The press that captured the cursor is not a shot.
    bool capturePressHeld = false;
    // What the keys ask for; the on-screen controls add theirs while the cursor is free.
    engine::Vector2 keyMovement{0.f};
    bool keyRun = false;
    float aimingAlpha = 0, crouchingAlpha = 0, runningAlpha = 0;

    engine::Ref<MovementBehaviour> movementBehaviour;
    engine::Ref<WeaponBehaviour> equippedWeapon;
    engine::Ref<WeaponAttachmentManager> weaponAttachmentManager;
    engine::Ref<Scope> equippedWeaponScope;
    engine::Ref<Magazine> equippedWeaponMagazine;
    int layerOverlay = -1, layerHolster = -1, layerActions = -1;

    struct ControlScheme {
        bool desktopInput = true;
        bool overlayOpen = false;
        // The cursor as the player last left it: a new life keeps it (a game starts captured on
        // the desktop scheme, so play begins at once).
        bool captured = true;
    };
    static ControlScheme& Controls() { return GameContext::Get().Part<ControlScheme>(); }
};

}  // namespace kestrel
