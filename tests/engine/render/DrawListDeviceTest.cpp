/*
 * Checks that the render service counts a frame the same way for every device, but builds draw
 * lists each frame only for a device that reads them. The fixture runs each test twice, once with
 * a device that notes what it was handed and once with the null device. A small scene with one
 * visible and one culled box, plus a UI source that supplies one list of three commands, gives
 * known counts. The source also records whether it was asked for lists or only for layout.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/ui/draw/UiDrawList.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

// A device that reads the draw lists, as the GL device does, and notes what it was handed.
class ListReadingDevice final : public RenderDevice {
public:
    const char* Name() const override { return "list-reading"; }
    void BeginFrame(int, int, float, int) override {}
    // Overwritten at each call, so it holds the count of the last camera drawn, while uiListsSeen
    // adds up over the frames.
    void DrawCamera(const CameraView& view) override { opaqueSeen = int(view.opaque.size()); }
    void DrawUi(const UiDrawList&) override { ++uiListsSeen; }
    void EndFrame(bool) override {}
    bool LastCapture(PixelImage&) const override { return false; }
    bool ReadRenderTarget(const Texture&, PixelImage&) override { return false; }

    // Starts at -1 so that a device never asked to draw differs from one handed an empty list.
    int opaqueSeen = -1;
    int uiListsSeen = 0;
};

struct UiCalls {
    int layoutOnly = 0;
    int withLists = 0;
};

class DrawListDeviceTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(320, 180);
        std::unique_ptr<RenderDevice> device;
        if (GetParam()) {
            auto reading = std::make_unique<ListReadingDevice>();
            // The plain pointer is taken before ownership moves into the service, and it is good
            // only while the service keeps the device.
            readingDevice = reading.get();
            device = std::move(reading);
        } else {
            device = std::make_unique<NullRenderDevice>();
        }
        render = engine->AddService(std::make_unique<RenderService>(std::move(device)));
        // Three default commands are enough, since the tests only count them.
        uiList.commands.resize(3);
        // A null argument asks for layout alone. Otherwise the source adds a pointer to the
        // fixture's own list, not a copy, so that list must outlive its use by the service.
        render->SetUiSource([this](std::vector<const UiDrawList*>* lists) {
            if (!lists) {
                ++ui.layoutOnly;
                return;
            }
            ++ui.withLists;
            lists->push_back(&uiList);
        });

        GameObject* eye = GameObject::Create("eye");
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // The camera keeps its default place at the origin looking along +Z, so this box is in
        // view and the next one is not.
        Box({0, 0, 5});
        Box({0, 0, -5});  // behind the camera
    }
    void Box(const Vector3& at) {
        GameObject* go = GameObject::Create("box");
        go->GetTransform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(MeshBuilder::Box());
        r->SetSharedMaterial(std::make_shared<Material>());
    }

    RenderService* render = nullptr;
    ListReadingDevice* readingDevice = nullptr;
    Camera* camera = nullptr;
    UiDrawList uiList;
    UiCalls ui;
};

TEST_P(DrawListDeviceTest, TheFrameCountsTheSameWhetherOrNotTheDeviceReadsTheLists) {
    StepFrames(3);
    // For the null device no lists exist yet after the frames, so the figures have to be worked
    // out when they are asked for.
    const FrameStats& stats = render->Stats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.meshDraws, 1) << "the box behind is culled";
    EXPECT_EQ(stats.uiDraws, 3);
    // One mesh draw for the visible box and one draw for each of the three UI commands.
    EXPECT_EQ(stats.drawCalls, 1 + 3);
    const CameraView* view = render->LastView(camera);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->opaque.size(), 1u);
    EXPECT_EQ(view->camera, camera);
}

TEST_P(DrawListDeviceTest, ListsAreBuiltEveryFrameOnlyForADeviceThatReadsThem) {
    StepFrames(3);
    if (GetParam()) {
        EXPECT_EQ(readingDevice->opaqueSeen, 1) << "culled before the device draws";
        EXPECT_EQ(readingDevice->uiListsSeen, 3);
        EXPECT_EQ(ui.withLists, 3);
        EXPECT_EQ(ui.layoutOnly, 0);
    } else {
        EXPECT_EQ(ui.layoutOnly, 3) << "the layout still runs every frame";
        EXPECT_EQ(ui.withLists, 0);
        // Either call may need the lists, but the second must reuse what was built, so the source
        // is asked for them only once.
        render->Stats();
        render->LastView(camera);
        EXPECT_EQ(ui.withLists, 1) << "built once, when asked";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DrawListDeviceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadsLists" : "Null"; });

}  // namespace
}  // namespace kestrel::test
