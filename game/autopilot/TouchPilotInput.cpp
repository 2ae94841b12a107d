#include "game/autopilot/TouchPilotInput.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/hud/bomb/BombButton.h"
#include "game/hud/bomb/DefuseButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/hud/controls/buttons/FireButton.h"
#include "game/hud/controls/buttons/JumpButton.h"
#include "game/hud/controls/buttons/KnifeButton.h"
#include "game/hud/controls/buttons/ReloadButton.h"

namespace kestrel {

using engine::EventSystem;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Where the look thumb rests: right of the middle, above the fire buttons and below the top bar.
constexpr Vector2 kLookHome{0.45f, 0.72f};
// Share of the look area one swipe may cross, per axis (a swipe starts on the area, not on a button).
constexpr Vector2 kLookRoomShare{0.5f, 0.3f};
// A swipe that would leave the screen starts again from the thumb's rest.
constexpr float kScreenMargin = 4;
constexpr int kStartSlides = 4;

Rect ScreenRect(const GameObject& control) {
    const auto* rect = control.GetComponent<RectTransform>();
    return rect ? rect->WorldRect() : Rect{};
}

// A finger put down at `at` would press `control` (it is the topmost target there, or holds it).
bool TakesPressAt(EventSystem& fingers, const GameObject& control, const Vector2& at) {
    GameObject* hit = fingers.RaycastTop(at);
    return hit && (hit == &control || hit->GetTransform()->IsChildOf(control.GetTransform()));
}

// The object of a live control that a finger at its middle would press, or none.
GameObject* Pressable(EventSystem& fingers, engine::Component* control) {
    if (!control || !control->IsActiveAndEnabled()) return nullptr;
    GameObject* go = control->GetGameObject();
    return TakesPressAt(fingers, *go, ScreenRect(*go).Center()) ? go : nullptr;
}

template <class T>
GameObject* FirstPressable(EventSystem& fingers) {
    for (T* control : engine::Engine::Get().FindObjectsOfType<T>(false))
        if (GameObject* go = Pressable(fingers, control)) return go;
    return nullptr;
}

GameObject* LookArea() {
    LookJoystick* area = LookJoystick::get();
    return area && area->IsActiveAndEnabled() ? area->GetGameObject() : nullptr;
}

Rect Shrunk(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

Vector2 TouchPilotInput::LookRoom() {
    GameObject* area = LookArea();
    return area ? ScreenRect(*area).Size() * kLookRoomShare : Vector2(0.f);
}

void TouchPilotInput::Press(EventSystem& fingers, Finger& finger, GameObject& control, const Vector2& at) {
    fingers.PointerDown(finger.id, at);
    finger.down = true;
    finger.at = at;
    finger.control.Reset(&control);
}

void TouchPilotInput::Lift(EventSystem& fingers, Finger& finger) {
    if (!finger.down) return;
    finger.down = false;
    finger.control.Reset();
    fingers.PointerUp(finger.id, finger.at);
}

void TouchPilotInput::LiftIfGone(EventSystem& fingers, Finger& finger) {
    if (!finger.down) return;
    // Cancelled under us (focus loss, a scene change): nothing to lift.
    if (!fingers.Pointer(finger.id)) {
        finger.down = false;
        finger.control.Reset();
        return;
    }
    GameObject* control = finger.control.Get();
    if (!control || !control->ActiveInHierarchy()) Lift(fingers, finger);
}

void TouchPilotInput::Steer(EventSystem& fingers, const Vector2& value) {
    MoveJoystick* joystick = MoveJoystick::get();
    engine::OnScreenStick* stick = joystick ? joystick->joystick.Get() : nullptr;
    float amount = std::min(1.f, glm::length(value));
    if (!stick || !stick->IsActiveAndEnabled() || amount <= 0) {
        Lift(fingers, move);
        return;
    }
    GameObject& zone = *stick->GetGameObject();
    auto* rect = stick->GetComponent<RectTransform>();
    Rect screen = ScreenRect(zone);
    float scale = rect->Width() > 0 ? screen.width / rect->Width() : 1.f;
    float range = stick->MovementRange() > 0 ? stick->MovementRange()
                                             : std::max(1.f, std::min(rect->Width(), rect->Height()) * 0.5f);
    // The stick reads nothing inside its dead zone and scales the rest up to 1.
    float reach = stick->DeadZone() + amount * (1 - stick->DeadZone());
    Vector2 target = screen.Center() + glm::normalize(value) * reach * range * scale;
    if (move.down && move.control.Get() == &zone) {
        if (target != move.at) fingers.PointerMove(move.id, target);
        move.at = target;
        return;
    }
    Lift(fingers, move);
    if (TakesPressAt(fingers, zone, target)) Press(fingers, move, zone, target);
}

void TouchPilotInput::Swipe(EventSystem& fingers, const Vector2& delta) {
    GameObject* area = LookArea();
    if (!area || delta == Vector2(0.f)) {
        Lift(fingers, look);
        return;
    }
    Rect screen = ScreenRect(*area);
    Rect room = Shrunk(screen, kScreenMargin);
    if (look.down && look.control.Get() == area && room.Contains(look.at + delta)) {
        look.at += delta;
        fingers.PointerMove(look.id, look.at);
        return;
    }
    // A fresh swipe, centred on the thumb's rest, so both ends stay on screen; its start must be on
    // the area itself (slid towards the rest when a button is in the way).
    Lift(fingers, look);
    Vector2 home = screen.Position() + screen.Size() * kLookHome;
    for (int slide = 0; slide <= kStartSlides; ++slide) {
        Vector2 start = home - delta * 0.5f * (1 - float(slide) / kStartSlides);
        Vector2 end = start + delta;
        if (!TakesPressAt(fingers, *area, start)) continue;
        Press(fingers, look, *area, start);
        look.at = glm::clamp(end, room.Min(), room.Max());
        fingers.PointerMove(look.id, look.at);
        return;
    }
}

void TouchPilotInput::Hands(EventSystem& fingers, const PilotIntent& intent) {
    GameObject* hold = nullptr;
    if (intent.interact) {
        BombButton* plant = BombButton::get();
        DefuseButton* defuse = DefuseButton::get();
        if (plant && plant->IsShown()) hold = Pressable(fingers, plant);
        if (!hold && defuse && defuse->IsShown()) hold = Pressable(fingers, defuse);
    }
    // A tap wanted on consecutive frames becomes tap, pause, tap..., as on the desktop keys.
    GameObject* tap = nullptr;
    if (!hold && !tappedLastFrame) {
        if (intent.jump) tap = FirstPressable<JumpButton>(fingers);
        if (!tap && intent.reload) tap = FirstPressable<ReloadButton>(fingers);
        if (!tap && intent.melee) tap = FirstPressable<KnifeButton>(fingers);
    }
    tappedLastFrame = tap != nullptr;
    if (tap) {
        Lift(fingers, hand);
        Press(fingers, hand, *tap, ScreenRect(*tap).Center());
        Lift(fingers, hand);
        return;
    }
    if (!hold && intent.fire) hold = FirstPressable<FireButton>(fingers);
    if (hand.down && hand.control.Get() != hold) Lift(fingers, hand);
    if (hold && !hand.down) Press(fingers, hand, *hold, ScreenRect(*hold).Center());
}

void TouchPilotInput::TapCursorKey(engine::InputService& input, bool wanted) {
    bool down = wanted && !cursorKeyDown;
    if (down == cursorKeyDown) return;
    cursorKeyDown = down;
    input.InjectButton("LockCursor", down);
}

void TouchPilotInput::Apply(engine::InputService& input, EventSystem& fingers, const PilotIntent& intent) {
    for (Finger* finger : {&move, &look, &hand}) LiftIfGone(fingers, *finger);
    TapCursorKey(input, intent.lockCursor);
    Steer(fingers, intent.move);
    Swipe(fingers, intent.look);
    Hands(fingers, intent);
}

void TouchPilotInput::ReleaseAll(engine::InputService& input, EventSystem& fingers) {
    for (Finger* finger : {&move, &look, &hand}) Lift(fingers, *finger);
    tappedLastFrame = false;
    TapCursorKey(input, false);
}

}  // namespace kestrel
