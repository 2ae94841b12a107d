/*
 * Builds a fixed showcase scene in code, with no assets loaded. BuildRenderDemo first runs
 * BuildWorld, which creates the cameras, lights, geometry and effects and returns the texture that
 * a second camera draws into. That texture goes to BuildUi, which lays out a canvas of sample
 * widgets and shows it as a picture. Small helpers carry the repeated steps: Solid for mesh
 * objects, Node and Fill for UI rectangles, Panel and Label for what is drawn in them. After the
 * build, DemoMotion is the one component defined here that changes anything from frame to frame.
 */
#include "apps/kestrel/RenderDemo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/mesh/StaticBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/draw/RawImage.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/WorldLabel.h"

namespace kestrel::app {

using namespace engine;

namespace {

// Turns the centre piece and fires a fresh burst now and then, so the demo is never still.
class DemoMotion final : public Component {
public:
    // Set by BuildWorld after the component is added. While it is null, Update still turns the
    // object but fires nothing.
    Ref<ParticleSystem> burst;
    void Update() override {
        // Scaled by the frame time, so the speed is 40 degrees a second at any frame rate, a full
        // turn in 9 seconds.
        GetTransform()->Rotate({0, 40.f * Time::deltaTime(), 0});
        timer -= Time::deltaTime();
        if (timer <= 0 && burst) {
            burst->Play();
            // Restarts the count instead of adding to it, so a late frame delays the next burst
            // and a long stall never causes several bursts in a row.
            timer = 1.5f;
        }
    }

private:
    // Starts at zero, so the first Update with a burst set fires at once instead of after 1.5
    // seconds.
    float timer = 0.f;
};

// A new material per call, so changing the colour of one object leaves the others alone.
std::shared_ptr<Material> Lit(const Color& c) {
    return std::make_shared<Material>(c);
}

// Rotation is in degrees. The mesh and material are taken by value and moved on, so a caller may
// pass a temporary or share one it keeps.
GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vector3& position, const Vector3& euler = Vector3(0.f)) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPositionAndRotation(position, math::Euler(euler));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(std::move(material));
    return go;
}

std::shared_ptr<Texture> BuildWorld() {
    RenderSettings& rs = RenderSettings::Get();
    // The reference is to the shared settings, so this assignment puts every field back to its
    // default. Without it, values set by an earlier scene would carry over into the demo.
    rs = RenderSettings();
    rs.fog = true;
    rs.fogStart = 25.f;
    // The floor ends at z = 24, some 34 units ahead of the camera at z = -10.5, so its far rows
    // lie past the fog start of 25 but well short of the end.
    rs.fogEnd = 90.f;

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPositionAndRotation({-1.5f, 4.2f, -10.5f}, math::Euler(18.f, 12.f, 0.f));
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->SetFieldOfView(60.f);
    camera->SetFarClipPlane(200.f);

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(math::Euler(50.f, -35.f, 0.f));
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor({1.f, 0.95f, 0.86f, 1.f});
    light->SetIntensity(1.0f);
    // Shadows are asked for on the sun alone; the point light further down makes no such call.
    light->SetShadows(true);

    // The floor and a low wall batched the way maps are: one mesh for many parts.
    StaticBatcher batcher;
    // White, because each tile and brick hands its own colour to the batcher. All of them share
    // this one material.
    auto floorMaterial = Lit({1, 1, 1, 1});
    auto tile = MeshBuilder::Box({4.f, 0.2f, 4.f});
    // Eight by eight tiles of 4 units: x runs from -16 to 16 and z from -8 to 24.
    for (int x = -4; x < 4; ++x)
        for (int z = -2; z < 6; ++z) {
            // The lowest bit gives the chequer pattern on both sides of zero: x = -4, z = -1 sums
            // to -5, and -5 & 1 is 1, so the tile is dark.
            bool dark = (x + z) & 1;
            Color c = dark ? Color(0.46f, 0.44f, 0.40f) : Color(0.56f, 0.54f, 0.49f);
            // The tile is 0.2 thick and centred at y = -0.1, which puts its top at y = 0, the
            // ground level the other objects are placed against.
            batcher.Add(*tile,
                        math::TRS({x * 4.f + 2.f, -0.1f, z * 4.f + 2.f}, math::Identity(), Vector3(1.f)),
                        floorMaterial, c);
        }
    // Bricks are 2 wide but set 2.05 apart, which leaves a gap of 0.05 between neighbours. The
    // eight centres run from x = -8 to 6.35.
    auto brick = MeshBuilder::Box({2.f, 1.2f, 0.6f});
    for (int i = 0; i < 8; ++i)
        batcher.Add(*brick, math::TRS({-8.f + i * 2.05f, 0.6f, 9.f}, math::Identity(), Vector3(1.f)),
                    floorMaterial, Color(0.72f, 0.62f, 0.48f));
    GameObject* level = GameObject::Create("Level");
    // Has to come after the last Add, because it builds from the parts collected so far.
    batcher.BuildInto(level->GetTransform());

    // Each solid's y is half its height, so it stands on the ground: this box is 2 high and sits
    // at 1, the pillar is 3 high and sits at 1.5, the ball has radius 0.7 and sits at 0.7. Change
    // a size and its y together.
    Solid("Red Box", MeshBuilder::Box({2, 2, 2}), Lit({0.85f, 0.22f, 0.18f}), {-4.f, 1.f, 2.f}, {0, 20, 0});
    Solid("Blue Box", MeshBuilder::Box({1.5f, 3, 1.5f}), Lit({0.2f, 0.4f, 0.85f}), {3.5f, 1.5f, 4.f},
          {0, -15, 0});
    Solid("Yellow Box", MeshBuilder::Box({1, 1, 1}), Lit({0.95f, 0.8f, 0.2f}), {0.8f, 0.5f, 0.5f},
          {0, 35, 0});
    Solid("Ramp", MeshBuilder::Ramp({3, 1.5f, 4}), Lit({0.35f, 0.65f, 0.35f}), {-0.5f, 0.75f, 6.f},
          {0, 180, 0});
    Solid("Stairs", MeshBuilder::Stairs({2, 2, 3}, 5), Lit({0.6f, 0.6f, 0.65f}), {6.5f, 1.f, 7.f},
          {0, -90, 0});
    Solid("Pillar", MeshBuilder::Cylinder(0.5f, 3.f, 20), Lit({0.8f, 0.78f, 0.74f}), {-6.5f, 1.5f, 6.f});
    Solid("Ball", MeshBuilder::Sphere(0.7f, 20, 14), Lit({0.9f, 0.45f, 0.75f}), {2.2f, 0.7f, -1.5f});
    GameObject* capsule = Solid("Capsule", MeshBuilder::Capsule(0.4f, 1.8f, 16), Lit({0.3f, 0.75f, 0.8f}),
                                {-2.2f, 0.9f, -0.5f});
    auto* label = capsule->AddComponent<WorldLabel>();
    label->SetText("Bot 1");
    // Measured from the capsule's centre at y = 0.9, so the text sits at 2.2, which is 0.4 above
    // the capsule's top at 1.8.
    label->SetOffset({0, 1.3f, 0});
    label->SetSize(0.35f);

    // A bullet mark on the red box's face and a muzzle-flash light beside the blue one.
    GameObject* mark = GameObject::Create("Impact");
    mark->GetTransform()->SetPositionAndRotation({-4.f, 1.2f, 0.99f}, math::LookRotation(math::Forward));
    auto* decal = mark->AddComponent<Decal>();
    decal->SetSize(0.5f);
    decal->SetColor({0.05f, 0.05f, 0.05f, 0.95f});

    GameObject* flash = GameObject::Create("Muzzle Flash");
    flash->GetTransform()->SetPosition({1.8f, 1.2f, 3.f});
    auto* point = flash->AddComponent<Light>();
    point->SetType(LightType::Point);
    point->SetColor({1.f, 0.6f, 0.2f, 1.f});
    point->SetIntensity(2.5f);
    point->SetRange(5.f);

    GameObject* centre = GameObject::Create("Fountain");
    // Just above the yellow box, whose top is at y = 1. The pitch of -90 turns the object's
    // forward axis straight up.
    centre->GetTransform()->SetPositionAndRotation({0.8f, 1.05f, 0.5f}, math::Euler(-90.f, 0.f, 0.f));
    auto* fountain = centre->AddComponent<ParticleSystem>();
    // Bound by reference so the writes below reach the particle system; a plain auto would fill in
    // a copy.
    auto& fs = fountain->GetSettings();
    fs.burstCount = 60;
    fs.coneAngle = 35.f;
    fs.speedMin = 2.5f;
    fs.speedMax = 5.f;
    fs.sizeMin = 0.12f;
    fs.sizeMax = 0.3f;
    fs.lifetimeMin = 0.8f;
    // Shorter than the 1.5 seconds DemoMotion waits, so the particles of one burst are gone before
    // the next begins.
    fs.lifetimeMax = 1.4f;
    auto* motion = centre->AddComponent<DemoMotion>();
    motion->burst = fountain;

    // An orthographic preview drawn into a texture, shown by the UI.
    GameObject* preview = GameObject::Create("Preview Camera");
    // Shares x and y with the blue box and looks along +z without rotation, so the box is in the
    // middle of the preview.
    preview->GetTransform()->SetPositionAndRotation({3.5f, 1.5f, 0.f}, math::Identity());
    auto* previewCamera = preview->AddComponent<Camera>();
    previewCamera->SetOrthographic(true);
    previewCamera->SetOrthographicSize(2.2f);
    previewCamera->SetClearFlags(CameraClearFlags::SolidColor);
    previewCamera->SetBackgroundColor({0.12f, 0.13f, 0.16f});
    // Square, like the 100 by 100 picture that shows it, so the image is not stretched. A change
    // of shape here needs the same change in the UI.
    auto target = Texture::CreateRenderTarget(256, 256);
    previewCamera->SetTargetTexture(target);
    return target;
}

// Anchors are fractions of the parent, and position leads from the anchor to the pivot with y
// pointing up, so items hung from the top have a negative y. Size is added to the span of the
// anchors: with equal anchors it is the size itself, while {-12, -4} stretched over a 210 by 24
// parent gives 198 by 20.
RectTransform* Node(const std::string& name, Transform* parent, const Vector2& anchorMin,
                    const Vector2& anchorMax, const Vector2& pivot, const Vector2& position,
                    const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// A child filling its parent.
RectTransform* Fill(const std::string& name, Transform* parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Puts the Image on the node itself and returns it, so a caller can go on to set a fill or hand it
// to a widget as its target.
Image* Panel(RectTransform* rt, const Color& c) {
    auto* image = rt->GetGameObject()->AddComponent<Image>();
    image->SetColor(c);
    return image;
}

// Puts the Text on the given node, so callers that already have an Image there make a child node
// for the text.
Text* Label(RectTransform* rt, const std::string& text, int size, const Color& c, bool bold = false,
            TextAnchor alignment = TextAnchor::UpperLeft) {
    auto* t = rt->GetGameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(alignment);
    if (bold) t->SetFontStyle(Text::FontStyle::Bold);
    return t;
}

void BuildUi(const std::shared_ptr<Texture>& previewTexture) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    // Sized to the screen before any child is placed in it (Awake waits for the scene build).
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->ApplyScreen();
    Transform* root = canvasGo->GetTransform();
    const Color white{1, 1, 1, 1}, soft{0.85f, 0.88f, 0.95f, 1};

    // The side panel: 230 x 355 units at the right edge.
    RectTransform* panel = Node("Panel", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {230, 355});
    Panel(panel, {0.08f, 0.10f, 0.16f, 0.86f});
    Transform* p = panel->GetTransform();

    // The panel's items are placed by hand from its top: title 8 to 32, second text 34 to 74,
    // fills 80 to 140, slider 152 to 166, field 176 to 200, list 210 to 345. That leaves 10 of the
    // 355 units free, so a taller item means moving those below it.
    Label(Node("Title", p, {0, 1}, {0, 1}, {0, 1}, {10, -8}, {210, 24}), "Kestrel render demo", 17, white,
          true);
    Label(Node("Russian", p, {0, 1}, {0, 1}, {0, 1}, {10, -34}, {210, 40}),
          "Привет, мир! Съешь же ещё этих мягких французских булок.", 12, soft);

    // Filled images: horizontal, vertical and radial at three amounts.
    struct FillSample {
        Image::FillMethod method;
        float amount;
        Color color;
    } samples[] = {{Image::FillMethod::Horizontal, 0.25f, {0.3f, 0.85f, 0.4f, 1}},
                   {Image::FillMethod::Vertical, 0.5f, {0.95f, 0.6f, 0.2f, 1}},
                   {Image::FillMethod::Radial360, 0.75f, {0.3f, 0.75f, 0.95f, 1}}};
    // The bound is the length of samples; change both together.
    for (int i = 0; i < 3; ++i) {
        // The squares start at x = 10, 82 and 154, and the last ends at 214, inside the panel's
        // 230.
        RectTransform* back = Node("Fill Back " + std::to_string(i), p, {0, 1}, {0, 1}, {0, 1},
                                   {10.f + 72.f * i, -80}, {60, 60});
        Panel(back, {0.2f, 0.22f, 0.28f, 1});
        // Lies exactly over the darker back, which shows through wherever the fill amount leaves a
        // part undrawn.
        Image* image = Panel(Fill("Fill", back->GetTransform()), samples[i].color);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(samples[i].method);
        image->SetFillAmount(samples[i].amount);
    }

    // A slider at 60 %.
    RectTransform* slider = Node("Slider", p, {0, 1}, {0, 1}, {0, 1}, {10, -152}, {210, 14});
    Panel(slider, {0.2f, 0.22f, 0.28f, 1});
    RectTransform* fillArea = Fill("Fill Area", slider->GetTransform());
    // Both anchors are at the left edge and the size is zero, so the bar has no width of its own;
    // the Slider has to give it one.
    RectTransform* fill = Node("Fill", fillArea->GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Panel(fill, {0.95f, 0.75f, 0.25f, 1});
    // Twelve wide and 8 taller than the 14-unit track, so it stands out by 4 above and below.
    RectTransform* handle =
        Node("Handle", slider->GetTransform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {12, 8});
    Image* handleImage = Panel(handle, white);
    auto* s = slider->GetGameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    s->SetTargetGraphic(handleImage);
    // Set last, when the slider already knows its fill and handle and the value has both to act
    // on.
    s->SetValue(0.6f);

    // An input field with a typed name.
    RectTransform* field = Node("Input Field", p, {0, 1}, {0, 1}, {0, 1}, {10, -176}, {210, 24});
    Image* fieldBack = Panel(field, {0.94f, 0.95f, 0.97f, 1});
    RectTransform* fieldText =
        Node("Text", field->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4});
    // Left empty here, since the content comes from the InputField, which is given this Text and
    // then the string.
    Text* typed = Label(fieldText, "", 13, {0.1f, 0.1f, 0.12f, 1}, false, TextAnchor::MiddleLeft);
    // Same rectangle, font size and alignment as the typed text, so the hint stands where typing
    // would begin.
    RectTransform* hint =
        Node("Placeholder", field->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4});
    Text* placeholder = Label(hint, "Nickname...", 13, {0.5f, 0.5f, 0.55f, 1}, false, TextAnchor::MiddleLeft);
    auto* input = field->GetGameObject()->AddComponent<InputField>();
    input->SetTargetGraphic(fieldBack);
    input->SetTextComponent(typed);
    input->SetPlaceholder(placeholder);
    input->SetText("Игрок_1");

    // A scrolling list of rows, clipped to its viewport.
    RectTransform* scroll = Node("Scroll View", p, {0, 1}, {0, 1}, {0, 1}, {10, -210}, {210, 135});
    Panel(scroll, {0.05f, 0.06f, 0.09f, 1});
    RectTransform* viewport = Fill("Viewport", scroll->GetTransform());
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    const int rows = 20;
    // Twenty rows of 22 make the content 440 high in a viewport of 135, so about six rows show and
    // the rest need scrolling.
    const float rowHeight = 22.f;
    // As wide as the viewport and held by its top edge, so at position zero the list starts with
    // its first row.
    RectTransform* content =
        Node("Content", viewport->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, rows * rowHeight});
    for (int i = 0; i < rows; ++i) {
        // Row i hangs 22 * i below the top and is 20 high, leaving a gap of 2. The last one, i =
        // 19, spans 418 to 438 and still fits in 440.
        RectTransform* row = Node("Row " + std::to_string(i + 1), content->GetTransform(), {0, 1}, {1, 1},
                                  {0.5f, 1}, {0, -rowHeight * i}, {0, rowHeight - 2});
        Panel(row, i % 2 ? Color(0.16f, 0.19f, 0.27f, 1) : Color(0.21f, 0.25f, 0.35f, 1));
        RectTransform* text =
            Node("Text", row->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, 0});
        // Every third row, starting with the first, mixes both scripts in one string.
        Label(text, "Row " + std::to_string(i + 1) + (i % 3 == 0 ? "  ·  Карта" : ""), 12, soft, false,
              TextAnchor::MiddleLeft);
    }
    auto* scrollRect = scroll->GetGameObject()->AddComponent<ScrollRect>();
    scrollRect->SetContent(content);
    scrollRect->SetViewport(viewport);
    // The content is exactly as wide as the viewport, so there is nothing to scroll sideways.
    scrollRect->SetHorizontal(false);

    // What the preview camera sees, bottom-left.
    RectTransform* frame = Node("Preview Frame", root, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {104, 104});
    Panel(frame, {0.95f, 0.95f, 0.95f, 1});
    // Four units smaller than the frame each way, so 2 units of the light frame show as a border.
    RectTransform* pictureRt =
        Node("Preview", frame->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -4});
    auto* picture = pictureRt->GetGameObject()->AddComponent<RawImage>();
    // The same texture the preview camera renders into, not a copy, so the picture follows the
    // scene.
    picture->SetTexture(previewTexture);
}

}  // namespace

// The scene argument goes unused: the objects are made through GameObject::Create, which is not
// handed a scene.
void BuildRenderDemo(Scene& scene) {
    (void)scene;
    BuildUi(BuildWorld());
}

}  // namespace kestrel::app
