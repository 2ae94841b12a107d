/*
 * Builds the tuning data of the weapon feel in code. Small helpers compose it from the bottom up:
 * Line and Curves make the curves, Sway and Bob group them, State joins those with an offset, and
 * MakePlayer and MakeItem fill the final records. Player hands out one shared preset, while Item
 * builds a new record on each call.
 */
#include "game/combat/motion/FeelPresets.h"

#include <string>

namespace kestrel {

using engine::Vector3;

namespace {

// A straight line through (-1, -v) and (1, v): sway that grows with the input.
FeelCurve Line(float v) { return FeelCurve{{-1, -v}, {1, v}}; }

// An empty curve evaluates to 0, so it leaves its axis still.
VectorCurves Curves(FeelCurve x, FeelCurve y, FeelCurve z) { return {std::move(x), std::move(y), std::move(z)}; }

SwayData Sway(float scale) {
    SwayData s;
    // The item trails the turn: it slides and yaws against the look.
    s.look.horizontal.locationCurves = Curves(Line(-0.012f * scale), FeelCurve{}, FeelCurve{});
    s.look.horizontal.rotationCurves = Curves(FeelCurve{}, Line(-2.5f * scale), Line(-2.f * scale));
    s.look.vertical.locationCurves = Curves(FeelCurve{}, Line(-0.01f * scale), FeelCurve{});
    s.look.vertical.rotationCurves = Curves(Line(2.f * scale), FeelCurve{}, FeelCurve{});
    s.movement.horizontal.locationCurves = Curves(Line(-0.01f * scale), FeelCurve{}, FeelCurve{});
    s.movement.horizontal.rotationCurves = Curves(FeelCurve{}, FeelCurve{}, Line(-3.f * scale));
    s.movement.vertical.locationCurves = Curves(FeelCurve{}, FeelCurve{}, Line(-0.012f * scale));
    s.movement.vertical.rotationCurves = Curves(Line(1.f * scale), FeelCurve{}, FeelCurve{});
    s.springSettings = {14, 140, 1, 1};
    return s;
}

// Starts and ends at 0 with the peak at 35% of the length: Bob(0.03, 3, 0.35) is lowest, at -0.03,
// at time 0.1225. A negative tilt turns the other way.
ACurves Bob(float dip, float tilt, float length) {
    ACurves c;
    c.locationCurves = Curves(FeelCurve{}, FeelCurve{{0, 0}, {length * 0.35f, -dip}, {length, 0}}, FeelCurve{});
    c.rotationCurves = Curves(FeelCurve{{0, 0}, {length * 0.35f, tilt}, {length, 0}}, FeelCurve{}, FeelCurve{});
    c.locationSpring = {12, 120, 1, 1};
    c.rotationSpring = {12, 120, 1, 1};
    return c;
}

FeelState State(const Vector3& offset, float swayScale) {
    FeelState s;
    s.offset.offsetLocation = offset;
    s.offset.springSettingsLocation = {18, 180, 1, 1};
    s.offset.springSettingsRotation = {18, 180, 1, 1};
    s.swayData = Sway(swayScale);
    s.jumpingCurves = Bob(0.03f, 3.f, 0.35f);
    s.fallingCurves = Bob(0.015f, -1.5f, 0.4f);
    s.landingCurves = Bob(0.04f, 2.f, 0.3f);
    return s;
}

FeelPreset MakePlayer() {
    FeelPreset p;
    // The camera drops to the crouched eye and barely sways; the item does the rest.
    p.cameraFeel.standing = State(Vector3(0.f), 0.f);
    p.cameraFeel.crouching = State(Vector3(0, -0.75f, 0), 0.f);
    p.cameraFeel.aiming = State(Vector3(0.f), 0.f);
    p.cameraFeel.running = State(Vector3(0.f), 0.f);
    // Must follow the State calls, which replace the whole state and would undo these values. The
    // landing curves stay as State made them.
    for (FeelState* s : {&p.cameraFeel.standing, &p.cameraFeel.crouching, &p.cameraFeel.aiming, &p.cameraFeel.running}) {
        s->offset.springSettingsLocation = {20, 100, 1, 1};
        s->jumpingCurves = Bob(0.02f, 1.f, 0.35f);
        s->fallingCurves = Bob(0.01f, -0.5f, 0.4f);
    }
    p.itemFeel.standing = State(Vector3(0.f), 1.f);
    p.itemFeel.crouching = State(Vector3(0.f), 1.f);
    p.itemFeel.aiming = State(Vector3(0.f), 0.25f);
    p.itemFeel.running = State(Vector3(0.f), 1.4f);
    return p;
}

ItemAnimationData MakeItem(std::string_view family) {
    ItemAnimationData d;
    ItemOffsets& o = d.offsets;
    // The weapon pivot hangs at (0.11, -0.14, 0.3) from the eye; aiming brings the sight to the centre.
    o.aimingLocation = Vector3(-0.11f, 0.14f, -0.06f);
    o.runningLocation = Vector3(-0.02f, -0.03f, -0.04f);
    o.runningRotation = Vector3(8, -28, 6);
    o.crouchingLocation = Vector3(-0.01f, 0.01f, 0);
    o.crouchingRotation = Vector3(0, 0, -5);
    o.actionLocation = Vector3(0, -0.02f, -0.03f);
    o.actionRotation = Vector3(4, 0, 0);
    if (family == "pistol") o.standingLocation = Vector3(0, 0.01f, -0.03f);
    // Subtracts from the shared value, so a sniper aims with z at -0.10 instead of -0.06. A family
    // not named here keeps the common offsets.
    if (family == "sniper") o.aimingLocation.z -= 0.04f;

    // A light climb over the burst, seen while reloading into the next magazine.
    ACurves climb;
    // The curves run from 0 to 10 and hold their last value beyond: at 5, z is at -0.01 and the x
    // rotation at -1.5.
    climb.locationCurves = Curves(FeelCurve{}, FeelCurve{}, FeelCurve{{0, 0}, {10, -0.02f}});
    climb.rotationCurves = Curves(FeelCurve{{0, 0}, {10, -3}}, FeelCurve{}, FeelCurve{});
    d.itemRecoil.standingState = climb;
    d.itemRecoil.aimingState = climb;
    d.itemRecoil.aimingStateMultiplier = 0.5f;
    // The camera's recoil curves are left empty as well, so the climb shows on the item alone.
    d.cameraRecoil.standingStateMultiplier = 0;
    d.cameraRecoil.aimingStateMultiplier = 0;
    return d;
}

}  // namespace

std::shared_ptr<const FeelPreset> FeelPresets::Player() {
    // Built at the first call and shared from then on; being const, it can't be changed by one
    // holder for the others.
    static const auto preset = std::make_shared<const FeelPreset>(MakePlayer());
    return preset;
}

std::shared_ptr<const ItemAnimationData> FeelPresets::Item(std::string_view family) {
    return std::make_shared<const ItemAnimationData>(MakeItem(family));
}

}  // namespace kestrel
