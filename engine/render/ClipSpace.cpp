/*
 * Builds the view matrix from an eye's position and rotation, and the projections with GLM, whose
 * right-handed view space the mirrored Z matches.
 */
#include "engine/render/ClipSpace.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kestrel::engine::clipspace {

Matrix4x4 View(const Vector3& position, const Quaternion& rotation) {
    // Inverse of the eye's placement, then mirror Z: our +Z forward becomes GL's -Z.
    Matrix4x4 eye = glm::translate(Matrix4x4(1.f), position) * glm::mat4_cast(rotation);
    // The mirror must come last: a point 5 ahead of the eye is at z = 5 after the inverse and -5
    // after the scale.
    return glm::scale(Matrix4x4(1.f), Vector3(1, 1, -1)) * glm::inverse(eye);
}

Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fovDegrees), aspect > 0 ? aspect : 1.f, nearPlane, farPlane);
}

Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    // A half height of 5 at aspect 2 spans -10 to 10 across.
    float halfWidth = halfHeight * (aspect > 0 ? aspect : 1.f);
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

}  // namespace kestrel::engine::clipspace
