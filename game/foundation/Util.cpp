/*
 * Implements the shared helpers for delays, random values, number text, vectors, scene objects and
 * UI layout. They keep no state of their own, but the random ones draw from one engine generator,
 * so each draw shifts what later draws return. DisableAllChilds and GetRandomChild build on
 * GetAllChild, which leaves out destroyed children. SetTextWithUpdate has the longest path: it
 * sets the text, rebuilds the layout at once and repeats the rebuilds through Delayed.
 */
#include "game/foundation/Util.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/DeviceCulture.h"

namespace kestrel {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void Util::Delayed(float delay, std::function<void()> action) {
    if (delay == 0) {
        action();
        return;
    }
    // The tween service runs non-positive delays inline; here only exactly 0 does.
    engine::Tweens::Delayed(std::max(delay, 1e-6f), std::move(action));
}

// A chance of 0.25 needs a draw above 0.75; a draw equal to the limit counts as false.
bool Util::RandomBool(float chanceOfTrue) {
    return engine::Random::Value() > 1.f - chanceOfTrue;
}

// Draws in the order x, y, z; another order would give different vectors for the same seed.
Vector3 Util::RandomVector3() {
    float x = engine::Random::Value();
    float y = engine::Random::Value();
    float z = engine::Random::Value();
    return {x, y, z};
}

// Takes one draw per character, with indexes 0 to 35 because the upper bound is exclusive. A
// length of zero or less gives an empty string.
std::string Util::RandomString(int length) {
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (int i = 0; i < length; ++i) s += kChars[engine::Random::Range(0, static_cast<int>(kChars.size()))];
    return s;
}

int64_t Util::GetTime() {
    return engine::WallClock::UnixMillis();
}

// Formats first and then swaps the point: 3.14159 becomes "3.14", or "3,14" where the separator is
// a comma. The buffer holds even the largest float, which needs 39 digits before the point. Text
// without a point, such as that of an infinity, is returned as it is.
std::string Util::ToString2Decimal(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    std::string s = buf;
    if (auto dot = s.find('.'); dot != std::string::npos) s[dot] = DeviceCulture::DecimalSeparator();
    return s;
}

std::string Util::toPrice(float value) {
    return ToString2Decimal(value);
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value must not be NaN and must
// fit int32_t once rounded, since the cast is undefined otherwise.
int32_t Util::round(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

IAnalyticsService& Util::IncreaseAttribute(IAnalyticsService& service, const std::string& key, double delta) {
    service.IncreaseProfileCounter(key, delta);
    return service;
}

IAnalyticsService& Util::SetStringAttribute(IAnalyticsService& service, const std::string& key,
                                            const std::string& value) {
    service.SetProfileString(key, value);
    return service;
}

IAnalyticsService& Util::SetNumberAttribute(IAnalyticsService& service, const std::string& key,
                                            double value) {
    service.SetProfileNumber(key, value);
    return service;
}

// A false result does not imply IsLesserOrEqual: (2, 0, 0) against (1, 1, 1) fails all four
// comparisons, because the axes disagree.
bool Util::IsGreater(const Vector3& a, const Vector3& b) {
    return a.x > b.x && a.y > b.y && a.z > b.z;
}
bool Util::IsLesser(const Vector3& a, const Vector3& b) {
    return a.x < b.x && a.y < b.y && a.z < b.z;
}
bool Util::IsGreaterOrEqual(const Vector3& a, const Vector3& b) {
    return a.x >= b.x && a.y >= b.y && a.z >= b.z;
}
bool Util::IsLesserOrEqual(const Vector3& a, const Vector3& b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}
// Both ends count as inside; if `lo` is above `hi`, no value matches.
bool Util::IsInRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}
bool Util::IsInRange(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}

Vector2 Util::ApplyX(Vector2 v, float x) {
    return {x, v.y};
}
Vector2 Util::ApplyY(Vector2 v, float y) {
    return {v.x, y};
}
Vector3 Util::ApplyX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
Vector3 Util::ApplyY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
Vector3 Util::ApplyZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
Color Util::ApplyAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float Util::GetDistanceBetweenTwoVector2(const Vector2& a, const Vector2& b) {
    return glm::length(a - b);
}

// Corners (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7, and a single corner gives 0. Callers
// must test for -1 before comparing with a threshold, or an unusable path looks like a very short
// one.
float Util::GetPathRemainingDistance(const engine::NavMeshAgent* agent) {
    const engine::NavMeshPath& path = agent->Path();
    if (agent->PathPending() || path.status == engine::NavMeshPathStatus::PathInvalid || path.corners.empty())
        return -1;
    float distance = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        distance += glm::distance(path.corners[i - 1], path.corners[i]);
    return distance;
}

void Util::DestroyAllChilds(Transform* t) {
    // Copy: children stay listed until freed, but destroying must not disturb the walk.
    for (Transform* child : std::vector<Transform*>(t->Children())) engine::Destroy(child->GetGameObject());
}

// Walks the separate list from GetAllChild, so code that changes the children during SetActive
// does not disturb the loop.
void Util::DisableAllChilds(Transform* t) {
    for (Transform* child : GetAllChild(t)) child->GetGameObject()->SetActive(false);
}

std::vector<Transform*> Util::GetAllChild(Transform* t) {
    std::vector<Transform*> out;
    for (Transform* child : t->Children())
        if (child->IsAlive()) out.push_back(child);
    return out;
}

// With no live child, Random throws std::out_of_range, so the caller does not get null. The
// pointer is copied out before the temporary list is destroyed.
Transform* Util::GetRandomChild(Transform* t) {
    return Random(GetAllChild(t));
}

// Checks the object before its children and finishes one child's whole branch before the next, so
// with duplicate names the first in that order wins. A destroyed object ends the search of its
// branch; null means no match.
GameObject* Util::GetChildWithName(GameObject* obj, const std::string& name) {
    if (!engine::IsAlive(obj)) return nullptr;
    if (obj->Name() == name) return obj;
    for (Transform* child : obj->GetTransform()->Children())
        if (GameObject* found = GetChildWithName(child->GetGameObject(), name)) return found;
    return nullptr;
}

void Util::SetLayer(Transform* t, int layer) {
    t->GetGameObject()->SetLayerRecursively(layer);
}

void Util::Reset(Transform* t) {
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::math::Identity());
    t->SetLocalScale({1, 1, 1});
}

namespace {

// Rebuilds the rectangle `generations` levels above the text (0: its own), if the text still exists.
void RebuildAbove(const engine::Ref<engine::Text>& text, int generations) {
    if (!text) return;
    engine::RectTransform* rect = text->GetComponent<engine::RectTransform>();
    // If the hierarchy is too short, `rect` becomes null on the way up and nothing is rebuilt, not
    // even the highest rectangle reached.
    for (int i = 0; i < generations && rect; ++i) rect = rect->ParentRect();
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

// Rebuilds run from the inside out, so that a parent is laid out after the text it contains. The
// delayed calls capture a Ref instead of the raw pointer because the text may be destroyed before
// they run, and RebuildAbove tests it then. With `advanced`, the later steps are added to the
// basic ones, so the parent is rebuilt twice around 0.2 s.
void Util::SetTextWithUpdate(engine::Text* textObj, const std::string& text, bool advanced) {
    textObj->SetText(text);
    engine::Ref<engine::Text> ref(textObj);
    RebuildAbove(ref, 0);
    RebuildAbove(ref, 1);
    Delayed(0.2f, [ref] {
        RebuildAbove(ref, 0);
        RebuildAbove(ref, 1);
    });
    if (!advanced) return;
    RebuildAbove(ref, 2);
    Delayed(0.1f, [ref] { RebuildAbove(ref, 0); });
    Delayed(0.2f, [ref] { RebuildAbove(ref, 1); });
    Delayed(0.3f, [ref] { RebuildAbove(ref, 2); });
}

void Util::SetClickable(engine::CanvasGroup* canvasGroup, bool clickable) {
    canvasGroup->SetInteractable(clickable);
    canvasGroup->SetBlocksRaycasts(clickable);
}

// The flags are separate from alpha, so they must change with it, or a hidden group would keep its
// clickable settings.
void Util::SetVisibleAndClickable(engine::CanvasGroup* canvasGroup, bool visible) {
    canvasGroup->SetAlpha(visible ? 1.f : 0.f);
    SetClickable(canvasGroup, visible);
}

void Util::SetPivot(engine::RectTransform* rect, const Vector2& pivot) {
    rect->SetPivotKeepingPlace(pivot);
}

void Util::SetLeft(engine::RectTransform* rect, float left) {
    rect->SetOffsetMin({left, rect->OffsetMin().y});
}
// An inset of 20 is stored as -20, and the top offset in the same vector is kept.
void Util::SetRight(engine::RectTransform* rect, float right) {
    rect->SetOffsetMax({-right, rect->OffsetMax().y});
}
void Util::SetTop(engine::RectTransform* rect, float top) {
    rect->SetOffsetMax({rect->OffsetMax().x, -top});
}
void Util::SetBottom(engine::RectTransform* rect, float bottom) {
    rect->SetOffsetMin({rect->OffsetMin().x, bottom});
}
void Util::SetWidth(engine::RectTransform* rect, float width) {
    rect->SetSizeDelta({width, rect->SizeDelta().y});
}

engine::RectTransform* Util::GetRectTransform(Transform* t) {
    return t->GetComponent<engine::RectTransform>();
}

std::shared_ptr<engine::Sprite> Util::ToSprite(std::shared_ptr<engine::Texture> texture) {
    return engine::Sprite::FromTexture(std::move(texture));
}

// Only logs and then returns normally, so the caller carries on with the missing object.
void Util::GuardNull(const engine::Object* obj) {
    if (!engine::IsAlive(obj)) engine::LogError("GuardNull: a required object is missing");
}

}  // namespace kestrel
