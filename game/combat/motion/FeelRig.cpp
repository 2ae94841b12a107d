/*
 * Sets up the motion components and tells each motion whether it drives the camera or the item.
 * The motions find the body's FeelManager, and with it the player preset, through the Character
 * above them, so the camera and the arms have to hang under the body.
 */
#include "game/combat/motion/FeelRig.h"

#include "engine/core/GameObject.h"
#include "game/combat/motion/FeelManager.h"
#include "game/combat/motion/FeelPresets.h"
#include "game/combat/motion/JumpMotion.h"
#include "game/combat/motion/MotionApplier.h"
#include "game/combat/motion/OffsetMotion.h"
#include "game/combat/motion/RecoilMotion.h"
#include "game/combat/motion/SwayMotion.h"

namespace kestrel {

namespace {

void AddMotions(engine::GameObject& target, MotionType type) {
    // The applier comes before the motions, because each motion looks for it once, in Awake, and
    // subscribes there.
    target.AddComponent<MotionApplier>();
    target.AddComponent<OffsetMotion>()->motionType = type;
    target.AddComponent<SwayMotion>()->motionType = type;
    target.AddComponent<RecoilMotion>()->motionType = type;
    target.AddComponent<JumpMotion>()->motionType = type;
}

}  // namespace

void FeelRig::Add(engine::GameObject& body, engine::GameObject& camera, engine::GameObject& arms) {
    body.AddComponent<FeelManager>()->preset = FeelPresets::Player();
    AddMotions(camera, MotionType::Camera);
    AddMotions(arms, MotionType::Item);
}

}  // namespace kestrel
