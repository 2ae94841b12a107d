/*
 * Runs a gun from waking to its ejected cases. Awake finds the animator, the attachments and, for
 * a Character, the camera; Start then fills the ammunition from the magazine. Fire takes one round
 * off, sends projectiles out from the camera and counts the shot for the carrier. Reload only
 * starts the animation and sound, and the count rises when FillAmmunition is called. Attachments
 * may be missing, so the methods that use one test it first.
 */
#include "game/combat/weapons/Weapon.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawing.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/time/Random.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/Character.h"
#include "game/combat/network/BodyCarrier.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/effects/Casing.h"
#include "game/combat/weapons/effects/Muzzle.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/profile/PrefsManager.h"
#include "game/sprays/PaintedWeaponSender.h"
#include "game/sprays/SprayPaint.h"

namespace kestrel {

using namespace engine;

void Weapon::Awake() {
    animator.Reset(GetComponent<Animator>());
    attachmentManager.Reset(GetComponent<WeaponAttachmentManager>());
    // Only a Character gives the gun a camera. With another carrier, or none, playerCamera stays
    // empty and Fire returns at once.
    if (auto* character = dynamic_cast<Character*>(GetCarrier()))
    {
        if (Camera* camera = character->GetCameraWorld()) playerCamera.Reset(camera->GetTransform());
        // Held in first person: drawn by the weapon camera over the world.
        for (MeshRenderer* r : GetGameObject()->GetComponentsInChildren<MeshRenderer>(true))
            r->SetExclusiveCamera(character->GetCameraDepth());
    }
    if (auto* manager = attachmentManager.Get()) {
        scopeBehaviour.Reset(manager->GetEquippedScope());
        magazineBehaviour.Reset(manager->GetEquippedMagazine());
        muzzleBehaviour.Reset(manager->GetEquippedMuzzle());
    }
}

// While no carrier is found, each call looks again, so a gun built before it is attached still
// finds its body later.
CharacterBehaviour* Weapon::GetCarrier() const {
    // Online the own body's Character, or a remote body's puppet.
    if (!characterBehaviour) characterBehaviour.Reset(CarrierOf(*GetGameObject()));
    return characterBehaviour.Get();
}

void Weapon::Start() {
    // What the manager holds now replaces what Awake read. This has to precede the fill below,
    // because the total comes from the magazine.
    if (auto* manager = attachmentManager.Get()) {
        scopeBehaviour.Reset(manager->GetEquippedScope());
        magazineBehaviour.Reset(manager->GetEquippedMagazine());
        muzzleBehaviour.Reset(manager->GetEquippedMuzzle());
    }
    ammunitionCurrent = GetAmmunitionTotal();
}

void Weapon::OnEnable() { SetupSprays(); }

void Weapon::SetupSprays() {
    // Bots carry plain weapons; the player's own (and a preview without a carrier) are painted.
    if (CharacterBehaviour* carrier = GetCarrier(); carrier && !dynamic_cast<Character*>(carrier)) return;
    auto* body = GetComponent<MeshRenderer>();
    // Runs at each enable, so a weaponInfo that was still missing here is picked up the next time.
    if (!body || !weaponInfo || !PrefsManager::HasStore()) return;
    // The painting happens while this value is built, so it is done offline too; only the sending
    // needs a sender and an online game.
    SharedWeaponInfoWithSprays shared{weaponInfo->mpWeaponIndex, SprayPaint::SetupSprays(*body, weaponInfo->id)};
    if (PaintedWeaponSender* sender = PaintedWeaponSender::Installed(); sender && GameInfo::Get().isMp)
        sender->SendPaintedWeapon(shared);
}

void Weapon::ApplySprayForDetail(int detailIndex, const std::optional<AppliedSprayData>& appliedSpray) {
    if (!appliedSpray) return;
    if (auto* body = GetComponent<MeshRenderer>()) SprayPaint::ApplySprayForDetail(*body, detailIndex, *appliedSpray);
}

int Weapon::GetAmmunitionTotal() const {
    const Magazine* magazine = magazineBehaviour.Get();
    return magazine ? magazine->GetAmmunitionTotal() : 0;
}

AudioClipPtr Weapon::GetAudioClipFire() const {
    const Muzzle* muzzle = muzzleBehaviour.Get();
    return muzzle ? muzzle->GetAudioClipFire() : nullptr;
}

float Weapon::GetFieldOfViewMultiplierAim() const {
    // Without a scope the answer is 1, which leaves the field of view unchanged when multiplied.
    if (const Scope* scope = scopeBehaviour.Get()) return scope->GetFieldOfViewMultiplierAim();
    Log("Weapon has no scope equipped!");
    return 1;
}

float Weapon::GetFieldOfViewMultiplierAimWeapon() const {
    if (const Scope* scope = scopeBehaviour.Get()) return scope->GetFieldOfViewMultiplierAimWeapon();
    Log("Weapon has no scope equipped!");
    return 1;
}

void Weapon::Fire(float spreadMultiplier) {
    Muzzle* muzzle = muzzleBehaviour.Get();
    Transform* camera = playerCamera.Get();
    // Tested before anything changes, so a call without muzzle or camera costs no ammunition and
    // plays nothing.
    if (!muzzle || !camera) return;

    if (Animator* a = animator.Get()) a->Play("Fire", 0, 0);
    // One round per call, whatever shotCount is: with 30 loaded and a shotCount of 8, 29 remain
    // and eight projectiles fly. The clamp holds an empty gun at 0.
    ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, GetAmmunitionTotal());
    if (ammunitionCurrent == 0) SetSlideBack(1);

    muzzle->Effect();
    if (auto* sounds = ShotSoundManager::get()) sounds->MakeShotSound(muzzle->GetAudioClipFire(), GetTransform()->Position());

    // A spread of 0.25 with a multiplier of 0.5 gives 0.125, so x and y each stay within 0.125 of
    // zero before they are turned to the camera's axes and added to its angles.
    const float s = spread * spreadMultiplier;
    const Vector3 cameraEuler = camera->EulerAngles();
    CharacterBehaviour* carrier = GetCarrier();
    for (int i = 0; i < shotCount; ++i) {
        Vector3 r = Random::InsideUnitSphere();
        Vector3 d = camera->TransformDirection(Vector3(r.x * s, r.y * s, 0));
        GameObject* shot = Instantiate(prefabProjectile, camera->Position(), math::Euler(cameraEuler + d));
        if (!shot) continue;
        // Comes before the velocity, so the round already ignores the carrier's colliders when it
        // starts to move. Its damage is read from the weapon the carrier has equipped at this
        // moment.
        if (auto* projectile = shot->GetComponent<Projectile>()) projectile->SetShooter(carrier);
        if (auto* body = shot->GetComponent<Rigidbody>())
            body->SetVelocity(shot->GetTransform()->Forward() * projectileImpulse);
    }
    if (carrier && carrier->playerData) carrier->playerData->shots += 1;
}

void Weapon::Reload() {
    Animator* a = animator.Get();
    if (a) a->SetBool("Reloading", true);
    if (auto* sounds = ShotSoundManager::get())
        sounds->MakeReloadStartSound(HasAmmunition() ? audioClipReload : audioClipReloadEmpty,
                                     GetTransform()->Position());
    // A cycled reload opens the same way loaded or empty, while the sound above still depends on
    // the count.
    if (a) a->Play(cycledReload ? "Reload Open" : HasAmmunition() ? "Reload" : "Reload Empty", 0, 0);
}

void Weapon::FillAmmunition(int amount) {
    // 0 means a full magazine. With 12 of 30 loaded, 0 gives 30, 1 gives 13 and 25 is cut from 37
    // to 30.
    ammunitionCurrent = amount == 0 ? GetAmmunitionTotal()
                                    : std::clamp(ammunitionCurrent + amount, 0, GetAmmunitionTotal());
}

void Weapon::SetSlideBack(int back) {
    if (Animator* a = animator.Get()) a->SetBool("Slide Back", back != 0);
}

void Weapon::EjectCasing() {
    Transform* socket = socketEjection.Get();
    // Leaving here also skips the random draws, unlike the case where nothing is drawing.
    if (!socket || prefabCasing.empty()) return;
    // A case is for the eye only; with nothing drawing it costs its random draws, no body.
    if (Drawing::Active()) Instantiate(prefabCasing, socket->Position(), socket->Rotation());
    else Casing::DrawUnmade();
}

}  // namespace kestrel
