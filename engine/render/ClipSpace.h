#pragma once
// The one place where our left-handed frame (+Z forward) becomes OpenGL's right-handed view space
// (looking down -Z) and its clip space. Triangles wound clockwise in our frame stay clockwise on
// screen, so the GL device culls with glFrontFace(GL_CW).

#include "engine/core/Math.h"

namespace kestrel::engine::clipspace {

// World to GL view space for an eye at `position` with `rotation`.
Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
// Vertical field of view in degrees.
Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
// `halfHeight` metres above and below the centre.
Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

}  // namespace kestrel::engine::clipspace
