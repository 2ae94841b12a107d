/*
 * Runs whole frames through RenderService on a null device and inspects what each camera was given
 * to draw, the frame's counters and the pictures read back or saved. A test sets up its scene,
 * steps at least one frame and only then reads LastView, Stats or a file, because those are filled
 * in by the frame. The last test covers PngFile on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/capture/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/render/capture/ScreenCapture.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

// Gives each test an engine with a render service, a fixed screen size and quality level, and
// helpers that build cameras and boxes.
class RenderServiceTest : public EngineTest {
protected:
    // The base runs first because the service is added to the engine it creates. The 320 by 180
    // screen is the size the screenshot test expects to find in its file.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(320, 180);
        QualitySettings::SetLevel(3);
        render = engine->AddService(std::make_unique<RenderService>(std::make_unique<NullRenderDevice>()));
    }
    void TearDown() override {
        // Done while the engine still exists, since the quality level belongs to it.
        QualitySettings::SetLevel(3);
        EngineTest::TearDown();
    }

    Camera* MakeCamera(const char* name, const Vector3& position, float depth = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* c = go->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    }
    // Boxes made here share one mesh and one material, so in the camera tests they differ only by
    // place, layer or the settings a test adds.
    MeshRenderer* MakeBox(const char* name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(box);
        r->SetSharedMaterial(material);
        return r;
    }
    // Lists the renderers behind a camera's opaque draws, in draw order. Draw items do not name
    // their renderer, so they are matched by an exact comparison of the model matrix. Two
    // renderers with the same transform would both be listed for each draw, so a test must place
    // its objects apart.
    std::vector<const MeshRenderer*> Drawn(const Camera* camera) {
        std::vector<const MeshRenderer*> out;
        const CameraView* view = render->LastView(camera);
        // A camera without a view counts as having drawn nothing, which lets the tests compare a
        // skipped camera with an empty list.
        if (!view) return out;
        for (const DrawItem& item : view->opaque)
            for (MeshRenderer* r : engine->FindObjectsOfType<MeshRenderer>())
                if (r->GetTransform()->LocalToWorldMatrix() == item.model) out.push_back(r);
        return out;
    }

    RenderService* render = nullptr;
    std::shared_ptr<Mesh> box = MeshBuilder::Box();
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

TEST_F(RenderServiceTest, DepthCameraDrawsOnlyTheRenderersThatNameIt) {
    Camera* world = MakeCamera("World", {0, 0, 0}, 0);
    Camera* arms = MakeCamera("Arms", {0, 0, 0}, 1);
    arms->SetClearFlags(CameraClearFlags::Depth);
    // The split needs both settings. This one keeps the wall away from the arms camera, and naming
    // the camera on the gun keeps the gun away from the world camera. Both cameras stand at the
    // same spot facing the same way, so view culling cannot be what separates them.
    arms->SetDrawsExclusively(true);
    MeshRenderer* wall = MakeBox("Wall", {0, 0, 10});
    MeshRenderer* gun = MakeBox("Gun", {0.2f, -0.2f, 0.6f});
    gun->SetExclusiveCamera(arms);
    StepFrames(1);
    EXPECT_EQ(Drawn(world), (std::vector<const MeshRenderer*>{wall}));
    EXPECT_EQ(Drawn(arms), (std::vector<const MeshRenderer*>{gun}));
    EXPECT_EQ(render->Stats().cameras, 2);
}

// A camera that a later one paints over entirely (the map's overview under a body's camera)
// shows nothing: it is not drawn. Any pixel of it left showing and it is.
TEST_F(RenderServiceTest, CameraPaintedOverByALaterOneIsNotDrawn) {
    // One arrangement of the later camera and whether the earlier one must still be drawn. An
    // empty rect stands for the full screen.
    struct Case {
        const char* name;
        CameraClearFlags laterClear;
        ViewportRect laterRect;
        bool laterIntoTexture;
        bool earlierDrawn;
    };
    const Case cases[] = {
        {"sky over all of it", CameraClearFlags::Skybox, {}, false, false},
        {"solid colour over all of it", CameraClearFlags::SolidColor, {}, false, false},
        {"depth only", CameraClearFlags::Depth, {}, false, true},
        {"nothing cleared", CameraClearFlags::Nothing, {}, false, true},
        {"half the screen", CameraClearFlags::Skybox, {0, 0, 0.5f, 1}, false, true},
        {"into a texture", CameraClearFlags::Skybox, {}, true, true},
    };
    for (const Case& c : cases) {
        // Cameras draw in order of depth, so -100 comes before 0 and the second camera paints over
        // this one.
        Camera* below = MakeCamera("Below", {0, 0, 0}, -100);
        Camera* above = MakeCamera("Above", {0, 0, 0}, 0);
        above->SetClearFlags(c.laterClear);
        above->SetRect(c.laterRect);
        // A camera that draws into a texture covers none of the screen, so the earlier camera must
        // stay although the later one clears everything in its own target.
        if (c.laterIntoTexture) above->SetTargetTexture(Texture::CreateRenderTarget(64, 64));
        MeshRenderer* wall = MakeBox("Wall", {0, 0, 10});
        StepFrames(1);
        EXPECT_EQ(Drawn(below).size(), c.earlierDrawn ? 1u : 0u) << c.name;
        EXPECT_EQ(Drawn(above), (std::vector<const MeshRenderer*>{wall})) << c.name;
        EXPECT_EQ(render->Stats().cameras, c.earlierDrawn ? 2 : 1) << c.name;
        // Cameras and walls left behind would add to the counts of the next case.
        for (GameObject* go : {below->GetGameObject(), above->GetGameObject(), wall->GetGameObject()})
            Destroy(go);
    }
}

TEST_F(RenderServiceTest, CullsByLayerMaskAndView) {
    Camera* camera = MakeCamera("Camera", {0, 0, 0});
    // Bit n of the mask admits layer n, so only layer 0 passes and the box on layer 3 is dropped
    // though it stands in view. Of the layer 0 boxes, one is behind the camera and one is beyond
    // its reach at 2000.
    camera->SetCullingMask(1u << 0);
    MeshRenderer* ahead = MakeBox("Ahead", {0, 0, 5});
    MakeBox("Behind", {0, 0, -5});
    MakeBox("Far", {0, 0, 2000});
    MakeBox("Hidden layer", {0, 0, 6}, 3);
    StepFrames(1);
    EXPECT_EQ(Drawn(camera), (std::vector<const MeshRenderer*>{ahead}));
    EXPECT_EQ(render->Stats().meshDraws, 1);
    EXPECT_EQ(render->Stats().drawCalls, 2) << "the sky and the box";
}

TEST_F(RenderServiceTest, ShadowCastersOnlyOnLevelsWithShadows) {
    MakeCamera("Camera", {0, 2, -5});
    MakeBox("Box", {0, 0, 2});
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(math::Euler(50, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(true);
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        QualitySettings::SetLevel(level);
        StepFrames(1);
        // Compares two truths, so a level without shadows must draw none and a level with them
        // must draw some. The light asks for shadows throughout, which leaves the level as the
        // only thing that changes.
        EXPECT_EQ(render->Stats().shadowDraws > 0, QualitySettings::Current().shadows) << "level " << level;
    }
}

TEST_F(RenderServiceTest, FarMeshWhenSmallOnScreenAndAlwaysInTheShadowMap) {
    Camera* camera = MakeCamera("Camera", {0, 2, -5});
    auto near = MeshBuilder::ChamferedBox(Vector3(1.f), 0.1f);
    // The near mesh gets a second sub-mesh with the same triangles, so it fills two material slots
    // and has twice the triangles of one slot. The far box has fewer, so the counts below tell the
    // two looks apart.
    near->SetSubMeshCount(2);
    near->SetTriangles(near->Triangles(0), 1);
    auto far = MeshBuilder::Box();
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(math::Euler(50, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(true);
    QualitySettings::SetLevel(5);
    MeshRenderer* body = MakeBox("Body", {0, 2, 0});
    body->SetMesh(near);
    body->SetSharedMaterials({material, material});
    body->SetFarMesh(far, 0.04f);
    struct Case {
        float distance;
        const Mesh* drawn;
    };
    for (Case c : {Case{3.f, near.get()}, Case{60.f, far.get()}}) {
        // The camera stands at z = -5, so a distance of 3 puts the body at z = -2 and a distance
        // of 60 puts it at z = 55.
        body->GetTransform()->SetPosition(Vector3(0, 2, c.distance - 5));
        StepFrames(1);
        const CameraView* view = render->LastView(camera);
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->opaque.empty()) << c.distance;
        // Both slots share the material: one draw of the chosen look's triangles, joined.
        ASSERT_EQ(view->opaque.size(), 1u) << c.distance;
        // Triangle counts are compared instead of mesh pointers, because a joined draw need not
        // use the mesh that was set.
        EXPECT_EQ(view->opaque[0].mesh->TriangleCount(), c.drawn->TriangleCount()) << c.distance << " m";
        ASSERT_EQ(view->shadowCasters.size(), 1u) << "one draw for both opaque slots";
        // The far mesh casts the shadow at 3 m too, where the camera itself still gets the near
        // one.
        EXPECT_EQ(view->shadowCasters[0].mesh, far.get());
        EXPECT_EQ(view->shadowCasters[0].subMesh, DrawItem::kWholeMesh);
    }
}

TEST_F(RenderServiceTest, ParticleCountsFollowTheQualityLevel) {
    MakeCamera("Camera", {0, 0, -5});
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->GetSettings().burstCount = 40;
    ps->GetSettings().gravity = Vector3(0.f);
    QualitySettings::SetLevel(0);
    ps->Play();
    int low = int(ps->Particles().size());
    // Without this the low-level particles would be counted along with the second burst, and the
    // exact 40 below would not hold.
    ps->Clear();
    QualitySettings::SetLevel(5);
    ps->Play();
    EXPECT_EQ(int(ps->Particles().size()), 40);
    EXPECT_LT(low, 40);
    StepFrames(1);
    EXPECT_GT(render->Stats().particles, 0);
    // One second is enough for the particles to outlive their default lifetime, which this test
    // leaves unchanged.
    StepSeconds(1.f);
    EXPECT_TRUE(ps->Particles().empty()) << "particles die after their lifetime";
}

TEST_F(RenderServiceTest, NearestPointLightsAreKept) {
    Camera* camera = MakeCamera("Camera", {0, 0, 0});
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("Light");
        // The lights are made farthest first, at z = 60, 50 and so on down to 10. Keeping the
        // first ones made would include z = 60 and fail, so the check shows that distance decides.
        go->GetTransform()->SetPosition({0, 0, float(10 * (6 - i))});
        go->AddComponent<Light>()->SetRange(2.f);
    }
    StepFrames(1);
    const CameraView* view = render->LastView(camera);
    ASSERT_EQ(view->pointCount, Light::kMaxPointLights);
    for (int i = 0; i < view->pointCount; ++i) EXPECT_LE(view->points[i].position.z, 40.f);
}

TEST_F(RenderServiceTest, ScreenCaptureWritesTheFrameAsPng) {
    Camera* camera = MakeCamera("Camera", {0, 0, 0});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({1, 0, 0, 1});
    std::string path = (dataDir / "shots" / "Image.png").string();
    // The call only accepts the request. The file is written by the frame that follows, so it must
    // not be read before StepFrames.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    StepFrames(1);
    PixelImage image;
    std::string error;
    ASSERT_TRUE(PngFile::Read(path, image, error)) << error;
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    EXPECT_EQ(image.rgba[0], 255);
    EXPECT_EQ(image.rgba[1], 0);
}

TEST_F(RenderServiceTest, RenderTexturesReadBackAsNewRgbTextures) {
    auto target = Texture::CreateRenderTarget(512, 512);
    Camera* preview = MakeCamera("Preview", {0, 0, -3});
    preview->SetTargetTexture(target);
    MakeBox("Gun", {0, 0, 0});
    StepFrames(1);
    // The width comes from the target texture, not from the 320-pixel screen.
    EXPECT_EQ(preview->PixelWidth(), 512);
    auto copy = render->ReadRenderTexture(*target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 512);
    EXPECT_EQ(copy->Height(), 512);
    EXPECT_EQ(copy->Format(), TextureFormat::RGB8);
    EXPECT_FALSE(copy->IsRenderTarget());
}

TEST_F(RenderServiceTest, UnwritableCaptureIsAnErrorNamingTheFile) {
    MakeCamera("Camera", {0, 0, 0});
    std::filesystem::create_directories(dataDir / "blocked");
    // A path that is already a folder cannot be opened for writing, so the capture must fail.
    std::string path = (dataDir / "blocked").string();  // a folder, not a file
    // The capture of log lines has to begin before the frame, since the error is reported when the
    // picture is written and not by the request.
    LogCapture log;
    render->CaptureScreenshot(path);
    StepFrames(1);
    bool named = false;
    for (const std::string& line : log.Lines()) named |= line.find(path) != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(PngFileTest, BrokenOrMissingPicturesAreErrorsNamingTheFile) {
    TempDir dir;
    std::string broken = (dir / "broken.png").string();
    // The first six bytes match the PNG signature and plain text follows, so the file opens but
    // cannot be decoded.
    std::ofstream(broken) << "\x89PNG\r\n but not really";
    for (const std::string& path : {broken, (dir / "missing.png").string()}) {
        std::string error;
        EXPECT_EQ(PngFile::LoadTexture(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // Two pixels in RGBA order: opaque red, then blue with alpha 128. Reading the second one back
    // as (0, 0, 1, 128/255) shows that alpha survives and does not darken the colour.
    PixelImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    std::string error, path = (dir / "two.png").string();
    ASSERT_TRUE(PngFile::Write(path, image, error)) << error;
    auto texture = PngFile::LoadTexture(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->GetPixel(1, 0), Color(0, 0, 1, 128 / 255.f));
    EXPECT_FALSE(PngFile::Write(path, PixelImage{}, error)) << "an empty picture is refused";
}

}  // namespace
}  // namespace kestrel::test
