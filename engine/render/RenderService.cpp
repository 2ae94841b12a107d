/*
 * Turns the scene's cameras, renderers, lights and effects into per-camera draw lists and passes
 * them to the device. Render sorts the cameras, sets up a view for each, marks the hidden ones,
 * then fills, counts and draws the rest in order. The arrays cameras, cameraRefs, views and
 * covered share one index, so they must be rebuilt together. When the device does not read draw
 * lists, Render leaves them empty and sets viewsPending; Stats and LastView then go through
 * FinishViews, which fills them once. Counters add up in stats, which Render zeroes at its start.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/effects/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/mesh/DynamicBatcher.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/capture/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

namespace {

// The six planes of a view-projection matrix, pointing inwards.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        // glm stores columns, so the transpose makes t[i] the i-th row of m. A point is inside
        // when -w <= x, y, z <= w in clip space, and each sum or difference of rows is one of
        // those six tests.
        Matrix4x4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            // The furthest the box reaches along the plane's normal. With n = (1, 0, 0), p.w = 2,
            // centre x = -3 and extent 0.5 the sum is -0.5, so the box is outside. The planes need
            // no normalising, as only the sign counts. A box near a corner of the frustum can pass
            // while being outside, which costs a draw but loses nothing.
            float reach = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + reach < 0) return false;
        }
        return true;
    }
};

// A caster smaller than this share of the view's height (a limb far off) casts a shadow of a
// few pixels at most: it is left out of the shadow map.
constexpr float kLeastShadowFraction = 0.01f;

// How much of the view's height a box covers (its diagonal, seen face on).
float ScreenFraction(const Camera& camera, const CameraView& view, const Bounds& world, float distance) {
    // Clip space is 2 high and the diagonal is twice the extents' length, so the twos cancel. An
    // extents length of 5 with projection[1][1] = 1 at distance 50 gives 0.1, a tenth of the
    // height.
    float size = glm::length(world.extents) * std::abs(view.projection[1][1]);
    // The near plane is the least divisor, so a box at or behind the camera gives a large positive
    // share instead of a negative one or a division by zero.
    return camera.Orthographic() ? size : size / std::max(distance, camera.NearClipPlane());
}

// Whether `later`, drawn after `earlier`, paints over every pixel of it: same target, a
// rectangle around it and a clear of the colour (a solid colour, or the sky drawn over it all).
bool ClearsAllOf(const CameraView& later, const CameraView& earlier) {
    bool clearsColour = later.clear == CameraClearFlags::Skybox || later.clear == CameraClearFlags::SolidColor;
    return clearsColour && later.target == earlier.target && later.x <= earlier.x && later.y <= earlier.y &&
           later.x + later.width >= earlier.x + earlier.width && later.y + later.height >= earlier.y + earlier.height;
}

bool OnLayer(uint32_t mask, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

}  // namespace

// Takes over the device, which must not be null: Render uses it unchecked.
RenderService::RenderService(std::unique_ptr<RenderDevice> d) : device(std::move(d)) {}

RenderService::~RenderService() = default;

// Only queues the path. Render writes the queue after EndFrame, so several paths queued for one
// frame all get the same picture.
void RenderService::CaptureScreenshot(std::string path) {
    pendingCaptures.push_back(std::move(path));
}

const FrameStats& RenderService::Stats() const {
    FinishViews();
    return stats;
}

void RenderService::FinishViews() const {
    if (!viewsPending) return;
    // Cleared before the work, because the lists and counters below are only added to: a second
    // pass would double them.
    viewsPending = false;
    batcher.BeginFrame();
    labels.clear();
    if (labelSource) labelSource(labels);
    for (size_t i = 0; i < cameraRefs.size() && i < views.size(); ++i) {
        // Goes through the Ref rather than the raw pointer in cameras, since the camera may have
        // been destroyed after Render. The view keeps the matrices Render gave it; the objects are
        // read as they are now.
        Camera* camera = cameraRefs[i].Get();
        if (!camera || covered[i]) continue;
        FillDrawLists(*camera, *views[i]);
        CountView(*views[i]);
    }
    GatherUi();
}

void RenderService::GatherUi() const {
    uiLists.clear();
    if (uiSource) uiSource(&uiLists);
    // Lists with the same sortOrder stay in the order the source gave them, so equal canvases do
    // not swap places between frames.
    std::stable_sort(uiLists.begin(), uiLists.end(),
                     [](const UiDrawList* a, const UiDrawList* b) { return a->sortOrder < b->sortOrder; });
    for (const UiDrawList* list : uiLists) {
        stats.uiDraws += int(list->commands.size());
        stats.triangles += int(list->indices.size() / 3);
        stats.drawCalls += int(list->commands.size());
    }
}

const CameraView* RenderService::LastView(const Camera* camera) const {
    FinishViews();
    // Bounded by cameras.size() because views never shrinks: entries past it are left over from
    // frames with more cameras. Pointers are compared but not followed, so a destroyed camera does
    // no harm here. A covered camera still has a view, with empty lists. The next Render reuses
    // the returned object.
    for (size_t i = 0; i < cameras.size() && i < views.size(); ++i)
        if (views[i]->camera == camera) return views[i].get();
    return nullptr;
}

void RenderService::Render() {
    auto started = std::chrono::steady_clock::now();
    ++framesRendered;
    const QualityLevel& quality = QualitySettings::Current();
    stats = {};
    batcher.BeginFrame();
    device->BeginFrame(Screen::Width(), Screen::Height(), quality.resolutionScale, quality.antiAliasing);

    // Render textures first so a UI image of one shows this frame's picture; then by depth.
    cameras.clear();
    for (Camera* c : ComponentRegistry<Camera>::Items())
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        // Settles equal depths by the order of enabling, so the result does not hang on the
        // registry's order.
        return a->EnableSequence() < b->EnableSequence();
    });
    cameraRefs.assign(cameras.begin(), cameras.end());
    const bool lists = device->ReadsDrawLists();
    labels.clear();
    // The labels must be there before the first FillDrawLists, which copies the ones in sight into
    // each view.
    if (lists && labelSource) labelSource(labels);
    while (views.size() < cameras.size()) views.push_back(std::make_unique<CameraView>());
    // Sets up every view before any is drawn, as MarkCoveredViews compares each view with the
    // later ones.
    for (size_t i = 0; i < cameras.size(); ++i) SetUpView(*cameras[i], *views[i]);
    MarkCoveredViews();
    for (size_t i = 0; i < cameras.size(); ++i) {
        CameraView& view = *views[i];
        if (covered[i]) continue;
        if (lists) {
            FillDrawLists(*cameras[i], view);
            CountView(view);
        }
        device->DrawCamera(view);
    }
    // With a device that takes no lists, the views now hold cameras and matrices only; FinishViews
    // fills in the rest on demand.
    viewsPending = !lists;

    uiLists.clear();
    if (lists) {
        GatherUi();
        for (const UiDrawList* list : uiLists) device->DrawUi(*list);
    } else if (uiSource) {
        uiSource(nullptr);  // the layout still happens every frame, as with a drawing device
    }

    // framesRendered was raised at the start, so the first frame is 1: with keepFrame = 5 the
    // fourth frame is not kept and the fifth and later ones are. A waiting capture forces a kept
    // picture even when keepFrame is negative.
    bool keep = keepFrame == 0 || (keepFrame > 0 && framesRendered >= keepFrame);
    device->EndFrame(keep || !pendingCaptures.empty());
    if (!pendingCaptures.empty()) {
        PixelImage image;
        bool ok = device->LastCapture(image);
        for (const std::string& path : pendingCaptures) {
            std::string error;
            if (!ok)
                LogError("screen capture failed: no picture for " + path);
            else if (!PngFile::Write(path, image, error))
                LogError(error);
        }
        // Emptied after failures too: a path that could not be written is logged and not tried
        // again.
        pendingCaptures.clear();
    }
    lastRenderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void RenderService::MarkCoveredViews() {
    // A camera drawn before another that clears all of its rectangle in the same target shows
    // nothing (the map's overview camera under a body's camera): it is not drawn at all.
    covered.assign(cameras.size(), 0);
    // Relies on cameras being in drawing order, so j > i means drawn later. The view that covers
    // another may be covered itself: if B hides A and C hides B, C's rectangle also holds A's in
    // the same target, so skipping both is right.
    for (size_t i = 0; i < cameras.size(); ++i)
        for (size_t j = i + 1; j < cameras.size() && !covered[i]; ++j)
            covered[i] = ClearsAllOf(*views[j], *views[i]);
}

void RenderService::SetUpView(Camera& camera, CameraView& view) const {
    // Empties the lists but keeps their capacity, and resets hasSun, shadows and pointCount. The
    // other sun and shadow fields keep old values, so they mean something only when those flags
    // are set.
    view.Clear();
    view.camera = &camera;
    const Transform* t = camera.GetTransform();
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = t->Position();
    view.right = t->Right();
    view.up = t->Up();
    view.forward = t->Forward();
    view.target = camera.TargetTexture().get();
    int fullW = view.target ? view.target->Width() : Screen::Width();
    int fullH = view.target ? view.target->Height() : Screen::Height();
    const ViewportRect& r = camera.Rect();
    // Adding 0.5 before the cut to int rounds to the nearest pixel: 0.5 of a width of 1281 is
    // 640.5, which becomes 641.
    view.x = int(r.x * float(fullW) + 0.5f);
    view.y = int(r.y * float(fullH) + 0.5f);
    view.width = camera.PixelWidth();
    view.height = camera.PixelHeight();
    view.clear = camera.ClearFlags();
    view.background = camera.BackgroundColor();
}

// Appends to the view's lists, so SetUpView must have cleared them and set the matrices. The order
// inside matters: items are culled, then sorted, then joined.
void RenderService::FillDrawLists(Camera& camera, CameraView& view) const {
    Frustum frustum(view.projection * view.view);
    for (MeshRenderer* mr : ComponentRegistry<MeshRenderer>::Items()) {
        const Mesh* mesh = mr->GetMesh().get();
        if (!mesh || !mr->IsActiveAndEnabled() || mr->ShadowsOnly()) continue;
        Camera* exclusive = mr->ExclusiveCamera();
        // An exclusive camera draws just the renderers that name it, whatever their layer; other
        // cameras draw just those that name none, subject to the layer mask below.
        if (camera.DrawsExclusively() ? exclusive != &camera : exclusive != nullptr) continue;
        if (!camera.DrawsExclusively() && !OnLayer(camera.CullingMask(), mr->GetGameObject()->Layer()))
            continue;
        const Matrix4x4& model = mr->GetTransform()->LocalToWorldMatrix();
        Bounds world = mesh->Bounds().Transformed(model);
        if (!frustum.Intersects(world)) continue;
        // Depth along the view direction, not the straight-line distance; it is negative for a
        // centre behind the camera.
        float distance = glm::dot(world.center - view.position, view.forward);
        // The far mesh is swapped in after culling, so both the frustum test and the size test use
        // the bounds of the full mesh.
        if (const Mesh* far = mr->GetFarMesh().get();
            far && ScreenFraction(camera, view, world, distance) < mr->FarScreenFraction())
            mesh = far;
        const auto& materials = mr->SharedMaterials();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            if (mesh->Triangles(s).empty()) continue;
            const Material* m = s < int(materials.size()) ? materials[size_t(s)].get() : nullptr;
            // A sub-mesh with no material of its own takes the last one: with three sub-meshes and
            // two materials, the third uses materials[1]. If that is null as well, the sub-mesh is
            // not drawn.
            if (!m && !materials.empty()) m = materials.back().get();
            if (!m) continue;
            DrawItem item{mesh, s, m, model, distance};
            (m->Transparent() ? view.transparent : view.opaque).push_back(item);
        }
    }
    std::sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        return a.distance < b.distance;
    });
    // Joining works on runs of neighbours, so it has to follow the sort that puts equal materials
    // together. The transparent list is not joined: blending needs its far-to-near order.
    batcher.Join(view.opaque);
    std::sort(view.transparent.begin(), view.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    CollectLights(view);

    if (!camera.DrawsExclusively()) {
        for (ParticleSystem* ps : ComponentRegistry<ParticleSystem>::Items()) {
            if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            const auto& settings = ps->GetSettings();
            // The batch starts at the current end of billboards, and its count is set once the
            // particles are culled. With 10 quads already there and 3 of 5 particles in sight it
            // becomes first = 10, count = 3. A batch with nothing in sight is dropped.
            BillboardBatch batch{ps->GetTexture().get(), settings.additive, uint32_t(view.billboards.size()),
                                 0};
            for (const Particle& p : ps->Particles()) {
                float size = ps->SizeOf(p);
                if (!frustum.Intersects(Bounds(p.position, Vector3(size)))) continue;
                view.billboards.push_back({p.position, size, ps->ColorOf(p)});
            }
            batch.count = uint32_t(view.billboards.size()) - batch.first;
            if (batch.count) view.billboardBatches.push_back(batch);
        }
        for (Decal* d : ComponentRegistry<Decal>::Items()) {
            float opacity = d->Opacity();
            if (!d->IsActiveAndEnabled() || opacity <= 0) continue;
            const Transform* dt = d->GetTransform();
            if (!frustum.Intersects(Bounds(dt->Position(), Vector3(d->Size())))) continue;
            Color c = d->GetColor();
            c.a *= opacity;
            view.decals.push_back(
                {math::TRS(dt->Position(), dt->Rotation(), Vector3(d->Size())), c, d->GetTexture().get()});
        }
        for (const WorldLabelDraw& label : labels)
            if (label.mesh && !label.mesh->Empty() &&
                frustum.Intersects(Bounds(label.position, Vector3(2.f))))
                view.labels.push_back(label);
        // Puts decals with the same texture side by side, which CountView relies on when it counts
        // a run as one draw.
        std::stable_sort(view.decals.begin(), view.decals.end(),
                         [](const DecalDraw& a, const DecalDraw& b) { return a.texture < b.texture; });
    }
}

void RenderService::CollectLights(CameraView& view) const {
    const QualityLevel& quality = QualitySettings::Current();
    const Light* sun = nullptr;
    for (const Light* l : ComponentRegistry<Light>::Items()) {
        if (!l->IsActiveAndEnabled()) continue;
        if (l->Type() == LightType::Directional) {
            // The brightest directional light wins; on a tie the first one found stays.
            if (!sun || l->Intensity() > sun->Intensity()) sun = l;
            continue;
        }
        // The nearest point lights that reach the view.
        Vector3 p = l->GetTransform()->Position();
        // Distance to the edge of the light's reach, negative when the camera is within it. A
        // light 10 away with range 12 scores -2 and beats one 5 away with range 4, which scores 1.
        float d = math::Distance(p, view.position) - l->Range();
        PointLightData data{p, l->GetColor(), l->Intensity(), l->Range()};
        // CameraView::points has 4 entries, so kMaxPointLights must not be larger.
        if (view.pointCount < Light::kMaxPointLights) {
            view.points[view.pointCount++] = data;
            continue;
        }
        // The array is full: find the kept light with the highest score and replace it if the new
        // one scores lower. The kept lights are in no particular order.
        int worst = 0;
        float worstDistance = -1e30f;
        for (int i = 0; i < view.pointCount; ++i) {
            float di = math::Distance(view.points[i].position, view.position) - view.points[i].range;
            if (di > worstDistance) worstDistance = di, worst = i;
        }
        if (d < worstDistance) view.points[worst] = data;
    }
    if (!sun) return;
    view.hasSun = true;
    view.sunDirection = math::Normalized(sun->GetTransform()->Forward());
    Color c = sun->GetColor();
    view.sunColor = {c.r * sun->Intensity(), c.g * sun->Intensity(), c.b * sun->Intensity(), 1.f};
    // Shadows only for the world view on the screen, on quality levels that have them.
    const Camera& camera = *view.camera;
    if (!sun->Shadows() || !quality.shadows || camera.DrawsExclusively() || camera.Orthographic()) return;
    // The shadow box is shadowDistance wide and centred half of that ahead of the camera, so
    // little of the map is spent on what lies behind.
    float half = quality.shadowDistance * 0.5f;
    Vector3 centre = view.position + view.forward * half;
    // Snap the centre to shadow texels so edges do not crawl as the camera moves.
    Quaternion lightRotation = math::LookRotation(
        view.sunDirection, std::abs(view.sunDirection.y) > 0.99f ? math::Forward : math::Up);
    // Placed at the world origin, so the texel grid stays fixed while the camera moves. The
    // rotation took Forward as its up vector if the sun is nearly vertical, where Up would be
    // almost parallel to the light.
    Matrix4x4 lightView = clipspace::View(Vector3(0.f), lightRotation);
    float texel = quality.shadowDistance / float(quality.shadowMapSize);
    Vector3 lc = Vector3(lightView * Vector4(centre, 1.f));
    // With shadowDistance 80 and a 1024 map a texel is 0.078125, so x = 1.0 falls in texel 12 and
    // becomes 0.9375. Depth along the light is left as it is, since it does not move the edges.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    Vector3 snapped = Vector3(glm::inverse(lightView) * Vector4(lc, 1.f));
    float depthRange = quality.shadowDistance * 2.f;
    // Steps back towards the sun by half the depth range, which puts the centre in the middle of
    // it. Casters up to shadowDistance nearer the sun than the centre are still caught.
    Vector3 eye = snapped - view.sunDirection * depthRange * 0.5f;
    Matrix4x4 shadowView = clipspace::View(eye, lightRotation);
    Matrix4x4 shadowProjection = clipspace::Orthographic(half, 1.f, 0.f, depthRange);
    view.shadows = true;
    view.shadowMapSize = quality.shadowMapSize;
    view.shadowViewProjection = shadowProjection * shadowView;
    Frustum shadowFrustum(view.shadowViewProjection);
    for (MeshRenderer* mr : ComponentRegistry<MeshRenderer>::Items()) {
        // The far mesh stands in for the full one at any distance here. ShadowsOnly renderers are
        // not skipped, as this is the list they belong in.
        const Mesh* mesh = mr->GetMesh() && mr->GetFarMesh() ? mr->GetFarMesh().get() : mr->GetMesh().get();
        if (!mesh || !mr->IsActiveAndEnabled() || !mr->CastShadows() || mr->ExclusiveCamera()) continue;
        if (!OnLayer(camera.CullingMask(), mr->GetGameObject()->Layer())) continue;
        const Matrix4x4& model = mr->GetTransform()->LocalToWorldMatrix();
        Bounds world = mesh->Bounds().Transformed(model);
        if (!shadowFrustum.Intersects(world)) continue;
        float distance = glm::dot(world.center - view.position, view.forward);
        // A caster behind the camera is measured at the near plane and so tends to pass, which is
        // needed because its shadow can still fall into view.
        if (ScreenFraction(camera, view, world, distance) < kLeastShadowFraction) continue;
        // Depth needs no material: a mesh with no see-through slot is one draw of all its slots.
        const auto& materials = mr->SharedMaterials();
        bool seeThrough = false;
        for (int s = 0; s < mesh->SubMeshCount() && !seeThrough; ++s)
            seeThrough = s < int(materials.size()) && materials[size_t(s)] && materials[size_t(s)]->Transparent();
        if (!seeThrough) {
            if (mesh->TriangleCount() > 0) view.shadowCasters.push_back({mesh, DrawItem::kWholeMesh, nullptr, model, 0.f});
            continue;
        }
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material* m = s < int(materials.size()) ? materials[size_t(s)].get() : nullptr;
            // Solid sub-meshes go in one by one and see-through ones cast nothing. A slot without
            // a material counts as solid.
            if (m && m->Transparent()) continue;
            if (!mesh->Triangles(s).empty()) view.shadowCasters.push_back({mesh, s, m, model, 0.f});
        }
    }
    // Whole-mesh casters (no material) side by side, so they join into as few draws as they can.
    std::sort(view.shadowCasters.begin(), view.shadowCasters.end(), [](const DrawItem& a, const DrawItem& b) {
        uint64_t ma = a.material ? a.material->Id() : 0, mb = b.material ? b.material->Id() : 0;
        if (ma != mb) return ma < mb;
        return a.mesh->Id() < b.mesh->Id();
    });
    batcher.Join(view.shadowCasters);
}

// Must run after the lists are filled and joined, so that it counts real draws and not single
// renderers. Adds to stats, once per camera drawn.
void RenderService::CountView(const CameraView& view) const {
    ++stats.cameras;
    int meshes = int(view.opaque.size() + view.transparent.size());
    int shadowDraws = view.shadows ? int(view.shadowCasters.size()) : 0;
    stats.meshDraws += meshes;
    stats.shadowDraws += shadowDraws;
    int decalRuns = 0;
    // Counts changes of texture: the run A, A, B makes two draws.
    for (size_t i = 0; i < view.decals.size(); ++i)
        if (i == 0 || view.decals[i].texture != view.decals[i - 1].texture) ++decalRuns;
    int sky = view.clear == CameraClearFlags::Skybox ? 1 : 0;
    int labelDraws = 0;
    for (const WorldLabelDraw& l : view.labels) labelDraws += int(l.mesh->commands.size());
    stats.drawCalls +=
        sky + meshes + shadowDraws + int(view.billboardBatches.size()) + decalRuns + labelDraws;
    // Shadow casters are left out of the triangle count; their subMesh may be kWholeMesh (-1),
    // which is no index for Triangles.
    for (const auto& list : {&view.opaque, &view.transparent})
        for (const DrawItem& d : *list) stats.triangles += int(d.mesh->Triangles(d.subMesh).size() / 3);
    // Counts quads in sight per camera, so a particle seen by two cameras counts twice.
    stats.particles += int(view.billboards.size());
}

bool RenderService::SaveKeptFrame(const std::string& path, std::string& error) const {
    PixelImage image;
    // Saves the last picture the device kept, so KeepFrame or a capture must have asked for one
    // before.
    if (!device->LastCapture(image)) {
        error = "no frame was rendered to save as " + path;
        return false;
    }
    return PngFile::Write(path, image, error);
}

std::shared_ptr<Texture> RenderService::ReadRenderTexture(const Texture& target) {
    PixelImage image;
    auto out = std::make_shared<Texture>(target.Width(), target.Height(), TextureFormat::RGB8);
    // On failure the caller gets the new texture unfilled, not null. The size check also keeps the
    // copy below inside px.
    if (!device->ReadRenderTarget(target, image) || image.width != target.Width() ||
        image.height != target.Height())
        return out;
    auto& px = out->Pixels();
    // Drops alpha: pixel 2 is read from bytes 8 to 10 and written to bytes 6 to 8.
    for (size_t i = 0, n = size_t(image.width) * size_t(image.height); i < n; ++i)
        for (int k = 0; k < 3; ++k) px[i * 3 + size_t(k)] = image.rgba[i * 4 + size_t(k)];
    out->Apply();
    return out;
}

}  // namespace kestrel::engine
