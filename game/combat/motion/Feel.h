#pragma once
// Tuning records of the weapon feel: per-pose offsets, sway, jump and recoil curves, for the
// camera and for the held item. All values are template data (see FeelPresets).

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "game/combat/motion/FeelCurve.h"
#include "game/combat/motion/Spring.h"

namespace kestrel {

enum class MotionType { Camera = 0, Item = 1 };

// Three curves, one per component of a vector.
using VectorCurves = std::array<FeelCurve, 3>;

engine::Vector3 EvaluateCurves(const VectorCurves& curves, float time);
float CurvesDuration(const VectorCurves& curves);

struct ACurves {
    float locationMultiplier = 1;
    SpringSettings locationSpring;
    VectorCurves locationCurves;
    float rotationMultiplier = 1;
    SpringSettings rotationSpring;
    VectorCurves rotationCurves;
};

struct SwayDirection {
    float locationMultiplier = 1;
    VectorCurves locationCurves;
    float rotationMultiplier = 1;
    VectorCurves rotationCurves;
};

struct SwayType {
    SwayDirection horizontal;
    SwayDirection vertical;
};

struct SwayData {
    SwayType look;
    SwayType movement;
    SpringSettings springSettings;
};

struct FeelStateOffset {
    engine::Vector3 offsetLocation{0.f};
    SpringSettings springSettingsLocation;
    engine::Vector3 offsetRotation{0.f};
    SpringSettings springSettingsRotation;
};

struct FeelState {
    FeelStateOffset offset;
    SwayData swayData;
    ACurves jumpingCurves;
    ACurves fallingCurves;
    ACurves landingCurves;
};

struct Feel {
    FeelState standing;
    FeelState crouching;
    FeelState aiming;
    FeelState running;
};

struct FeelPreset {
    Feel cameraFeel;
    Feel itemFeel;

    const Feel& For(MotionType type) const { return type == MotionType::Camera ? cameraFeel : itemFeel; }
};

struct ItemOffsets {
    engine::Vector3 standingLocation{0.f}, standingRotation{0.f};
    engine::Vector3 aimingLocation{0.f}, aimingRotation{0.f};
    engine::Vector3 runningLocation{0.f}, runningRotation{0.f};
    engine::Vector3 crouchingLocation{0.f}, crouchingRotation{0.f};
    engine::Vector3 actionLocation{0.f}, actionRotation{0.f};
};

struct RecoilData {
    float standingStateMultiplier = 1;
    ACurves standingState;
    float aimingStateMultiplier = 1;
    ACurves aimingState;
};

// What a weapon adds to the feel: its pose offsets and its recoil, per motion type.
struct ItemAnimationData {
    ItemOffsets offsets;
    RecoilData cameraRecoil;
    RecoilData itemRecoil;

    const RecoilData& Recoil(MotionType type) const { return type == MotionType::Camera ? cameraRecoil : itemRecoil; }
};

}  // namespace kestrel
