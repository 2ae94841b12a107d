/*
 * Checks the path from world space through view and projection to clip space, first on the bare
 * matrices and then through the Camera component. The matrix tests pin down the conventions: +Z is
 * ahead, +X right, +Y up, and depth grows with distance inside -1 to 1. The camera tests check
 * that the viewport, world and screen conversions undo or agree with one another, and how the main
 * camera and the camera order are chosen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

// Dividing by w brings the point to normalized coordinates. Under perspective, a point in the
// camera's own plane has w 0 and must not be passed in.
Vector3 Ndc(const Matrix4x4& m, const Vector3& p) {
    Vector4 c = m * Vector4(p, 1.f);
    return Vector3(c) / c.w;
}

TEST(ClipSpaceTest, OurFrameLandsWhereALeftHandedCameraSeesIt) {
    // A camera at the origin looking along +Z, perspective and orthographic.
    for (bool ortho : {false, true}) {
        Matrix4x4 proj = ortho ? clipspace::Orthographic(5.f, 16.f / 9.f, 0.3f, 100.f)
                               : clipspace::Perspective(60.f, 16.f / 9.f, 0.3f, 100.f);
        Matrix4x4 m = proj * clipspace::View(Vector3(0.f), math::Identity());
        Vector3 ahead = Ndc(m, {0, 0, 10});
        EXPECT_NEAR(ahead.x, 0.f, 1e-5f);
        EXPECT_NEAR(ahead.y, 0.f, 1e-5f);
        EXPECT_GT(ahead.z, -1.f);
        EXPECT_LT(ahead.z, 1.f);
        EXPECT_GT(Ndc(m, {1, 0, 10}).x, 0.f) << "right of the camera is right of centre";
        EXPECT_GT(Ndc(m, {0, 1, 10}).y, 0.f) << "above the camera is above centre";
        EXPECT_GT(Ndc(m, {0, 0, 20}).z, ahead.z) << "farther is deeper";
    }
    // The raw vector is kept here because the divide in Ndc would hide the sign of w, and that
    // sign is what marks a point behind the camera.
    Vector4 behind = clipspace::Perspective(60.f, 1.f, 0.3f, 100.f) *
                     clipspace::View(Vector3(0.f), math::Identity()) * Vector4(0, 0, -10, 1);
    EXPECT_LT(behind.w, 0.f) << "behind the camera is clipped";
}

TEST(ClipSpaceTest, ViewFollowsTheEyesPlacement) {
    // Turned right by 90 degrees, the eye looks along +X.
    Matrix4x4 m =
        clipspace::Perspective(60.f, 1.f, 0.3f, 100.f) * clipspace::View({5, 0, 0}, math::Euler(0, 90, 0));
    // The eye stands at x 5, so this point is 10 units straight ahead and must land in the centre.
    Vector3 p = Ndc(m, {15, 0, 0});
    EXPECT_NEAR(p.x, 0.f, 1e-5f);
    EXPECT_NEAR(p.y, 0.f, 1e-5f);
    EXPECT_LT(Ndc(m, {15, 0, 1}).x, 0.f) << "+Z is to the left when facing +X";
}

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ViewportPointsAndRaysAgree) {
    // The size is fixed first because the pixel values expected below are fractions of 1280 by
    // 720.
    Screen::SetSize(1280, 720);
    GameObject* go = GameObject::Create("Camera");
    go->GetTransform()->SetPositionAndRotation({1, 2, 3}, math::Euler(10, 30, 0));
    auto* camera = go->AddComponent<Camera>();
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        CameraRay centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
        // A dot product of 1 between unit vectors means that they point the same way.
        EXPECT_NEAR(glm::dot(centre.direction, go->GetTransform()->Forward()), 1.f, 1e-4f);
        // The x and y are off centre and unequal, so a swapped or mirrored axis would show. The
        // third value, 12, has to survive the round trip as well.
        Vector3 viewport(0.2f, 0.7f, 12.f);
        Vector3 world = camera->ViewportToWorldPoint(viewport);
        Vector3 back = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, viewport.x, 1e-3f);
        EXPECT_NEAR(back.y, viewport.y, 1e-3f);
        EXPECT_NEAR(back.z, viewport.z, 1e-3f);
        Vector3 screen = camera->WorldToScreenPoint(world);
        // 0.2 * 1280 = 256 across and 0.7 * 720 = 504 up, each within half a pixel. Screen y
        // therefore runs the same way as viewport y.
        EXPECT_NEAR(screen.x, 0.2f * 1280, 0.5f);
        EXPECT_NEAR(screen.y, 0.7f * 720, 0.5f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndOrderIsByDepth) {
    auto make = [](const char* name, float depth, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        auto* c = go->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    };
    // Created first but with the greater depth, so the order expected below cannot come from
    // creation order.
    Camera* arms = make("Arms", 1, "Untagged");
    Camera* world = make("World", 0, "MainCamera");
    EXPECT_EQ(Camera::Main(), world);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{world, arms}));
    // Disabling the tagged camera takes it out of the choice, although its tag is unchanged.
    world->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), arms) << "without a tagged camera the first enabled one is main";
}

}  // namespace
}  // namespace kestrel::test
