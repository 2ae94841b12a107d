/*
 * Enabled cameras put themselves in a per-engine registry, from which the main camera and the
 * drawing order are worked out on each call. The matrices are also rebuilt per call from the
 * transform, the clip planes and the pixel size of the target, so nothing needs refreshing after a
 * change. Point conversions go through viewport space: the screen versions only add or remove the
 * viewport rect and the target's size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/ComponentRegistry.h"

namespace kestrel::engine {

namespace {
// Counts enablings in the current engine; cameras of equal depth draw in enabling order.
struct CameraEnablings {
    uint64_t next = 1;
};
}  // namespace

// The registry holds raw pointers, so a camera must leave it before it dies; removing one that has
// already left does nothing.
Camera::~Camera() {
    ComponentRegistry<Camera>::Remove(this);
}

void Camera::OnEnable() {
    // Each enabling takes a new number, so a camera switched off and on again draws after the
    // others of its depth.
    enableSequence = Engine::Get().State<CameraEnablings>().next++;
    ComponentRegistry<Camera>::Add(this);
}

void Camera::OnDisable() {
    ComponentRegistry<Camera>::Remove(this);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : ComponentRegistry<Camera>::Items()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
        // Remembered only as the fallback: the loop goes on, since a tagged camera may come later
        // in the list.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : ComponentRegistry<Camera>::Items())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableSequence < b->enableSequence;
    });
    return out;
}

int Camera::PixelWidth() const {
    int w = targetTexture ? targetTexture->Width() : Screen::Width();
    // Adding 0.5 rounds to the nearest pixel: 1335 wide at half width gives 667.5, then 668. The
    // minimum of 1 keeps Aspect from dividing by zero.
    return std::max(1, int(float(w) * rect.width + 0.5f));
}

int Camera::PixelHeight() const {
    int h = targetTexture ? targetTexture->Height() : Screen::Height();
    return std::max(1, int(float(h) * rect.height + 0.5f));
}

float Camera::Aspect() const {
    return float(PixelWidth()) / float(PixelHeight());
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform* t = GetTransform();
    return clipspace::View(t->Position(), t->Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) return clipspace::Orthographic(orthographicSize, Aspect(), nearClip, farClip);
    return clipspace::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.f);
    // In perspective w is the distance along forward, so it is zero level with the eye and
    // negative behind it. Behind the eye x and y come out mirrored; callers need z > 0 before
    // trusting them.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const Transform* t = GetTransform();
    float distance = glm::dot(world - t->Position(), t->Forward());
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

CameraRay Camera::ViewportPointToRay(const Vector3& viewport) const {
    Matrix4x4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vector2 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f);
    // NDC depth -1 is the near plane and 1 the far plane. The ray therefore starts on the near
    // plane, not at the eye, and the same steps serve both projections.
    Vector4 nearPoint = inv * Vector4(ndc, -1.f, 1.f);
    Vector4 farPoint = inv * Vector4(ndc, 1.f, 1.f);
    Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    return {a, math::Normalized(b - a)};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    CameraRay ray = ViewportPointToRay(viewport);
    const Transform* t = GetTransform();
    Vector3 forward = t->Forward();
    // Walk along the ray until the point is `viewport.z` in front of the camera.
    float along = glm::dot(ray.origin - t->Position(), forward);
    float cosine = glm::dot(ray.direction, forward);
    // A ray at right angles to forward or pointing backwards never reaches the wanted depth, and
    // the division below would blow up.
    if (cosine < 1e-6f) return ray.origin;
    // With the near plane at 0.3, the centre ray starts at along = 0.3 with cosine 1, so z = 10 is
    // 9.7 further on. Off-centre rays have a smaller cosine and go further.
    return ray.GetPoint((viewport.z - along) / cosine);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    int w = targetTexture ? targetTexture->Width() : Screen::Width();
    int h = targetTexture ? targetTexture->Height() : Screen::Height();
    // With rect x and width both 0.5 on a target 1334 wide, the viewport's middle lands at 0.75 *
    // 1334 = 1000.5.
    return {(rect.x + v.x * rect.width) * float(w), (rect.y + v.y * rect.height) * float(h), v.z};
}

CameraRay Camera::ScreenPointToRay(const Vector3& screen) const {
    int w = targetTexture ? targetTexture->Width() : Screen::Width();
    int h = targetTexture ? targetTexture->Height() : Screen::Height();
    Vector3 v((screen.x / float(w) - rect.x) / rect.width, (screen.y / float(h) - rect.y) / rect.height,
              screen.z);
    return ViewportPointToRay(v);
}

}  // namespace kestrel::engine
