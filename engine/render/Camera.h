#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace kestrel::engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A part of the screen (or render texture) in fractions: x, y from the lower-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

struct CameraRay {
    Vector3 origin{0.f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward. Enabled cameras draw in increasing depth; a camera that
// clears only depth draws over the ones before it (the first-person depth camera over the world
// camera). A camera that draws exclusively shows only renderers that named it as their exclusive
// camera, so the arms are picked out without layers.
class Camera final : public Component {
public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; none when
    // there is no camera.
    static Camera* Main();
    // Enabled cameras in drawing order (depth, then enabling order).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float fov) { fieldOfView = fov; }
    float NearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float n) { nearClip = n; }
    float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float f) { farClip = f; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool o) { orthographic = o; }
    // Half the view height in metres.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float s) { orthographicSize = s; }

    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags f) { clearFlags = f; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& c) { backgroundColor = c; }
    // Bit i set: objects on layer i are drawn.
    uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(uint32_t m) { cullingMask = m; }
    float Depth() const { return depth; }
    void SetDepth(float d) { depth = d; }
    const ViewportRect& Rect() const { return rect; }
    void SetRect(const ViewportRect& r) { rect = r; }
    bool DrawsExclusively() const { return drawsExclusively; }
    void SetDrawsExclusively(bool e) { drawsExclusively = e; }

    // Draws into this render texture instead of the screen.
    const std::shared_ptr<Texture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> t) { targetTexture = std::move(t); }

    // Size in pixels of what it draws into (the target texture or the screen), viewport applied.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to GL view space and GL clip space (the one place that turns our left-handed frame
    // into OpenGL's), for this camera's current transform and viewport.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Viewport points: (0, 0) lower-left, (1, 1) upper-right, z = distance along forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Screen points in pixels of the camera's target, bottom-left origin.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    CameraRay ViewportPointToRay(const Vector3& viewport) const;
    CameraRay ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    // Order among cameras of the same depth.
    uint64_t EnableSequence() const { return enableSequence; }

private:
    float fieldOfView = 60.f;
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    uint32_t cullingMask = 0xffffffffu;
    float depth = 0.f;
    ViewportRect rect;
    bool drawsExclusively = false;
    std::shared_ptr<Texture> targetTexture;
    uint64_t enableSequence = 0;
};

}  // namespace kestrel::engine
