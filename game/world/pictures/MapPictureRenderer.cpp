/*
 * Ray casts a map into a texture. The constructor turns each solid into a Part and picks the sun;
 * Render then sends one ray per pixel through Shade, which calls Cast for the visible surface and
 * again towards the sun for its shadow. Drawing only reads the parts and the map, which lets
 * Render split the rows between threads. The map is held by reference and the parts point into its
 * geometry, so the map must outlive the renderer and its solids must stay in place.
 */
#include "game/world/pictures/MapPictureRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace kestrel::world {

namespace {

using engine::Color;

// Slab test against the box |p| <= half; the entry distance, or none.
std::optional<float> HitBox(const Vector3& o, const Vector3& d, const Vector3& half, float maxDistance) {
    // Starting at 0 makes a box behind the origin a miss and gives distance 0 from inside one.
    // With o.x = -5, d.x = 1 and half.x = 1 the slab spans 4 to 6.
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this slab would divide by almost zero: it either runs outside the slab
        // and misses, or the axis sets no limit.
        if (std::fabs(d[a]) < 1e-9f) {
            if (std::fabs(o[a]) > half[a]) return std::nullopt;
            continue;
        }
        float inv = 1.f / d[a];
        float n = (-half[a] - o[a]) * inv, f = (half[a] - o[a]) * inv;
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

// Möller-Trumbore; the distance along the ray, or none.
std::optional<float> HitTriangle(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b,
                                 const Vector3& c) {
    Vector3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    // Near zero the ray runs along the triangle's plane, or the triangle has no area. The sign is
    // not tested, so a triangle is hit from both sides.
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    float inv = 1.f / det;
    Vector3 s = o - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    Vector3 q = glm::cross(s, e1);
    float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    float t = glm::dot(e2, q) * inv;
    // The small minimum drops hits at or behind the ray's start.
    return t > 1e-4f ? std::optional<float>(t) : std::nullopt;
}

// Shade relies on the clamp: a ray below the horizon gives a negative t, and a hit 1000 away gives
// a haze of 2.5.
Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}

}  // namespace

MapPictureRenderer::MapPictureRenderer(const MapDefinition& map) : map(map) {
    for (const Solid& s : map.geometry) {
        SolidGeometry g(s);
        float r = s.yaw * engine::math::kDeg2Rad;
        // The bounds start inside out, so the first vertex sets both of them.
        Part part{&s, g.LocalTriangles(), std::sin(r), std::cos(r), Vector3(1e9f), Vector3(-1e9f)};
        for (const Vector3& v : g.Triangles().vertices) {
            part.worldMin = glm::min(part.worldMin, v);
            part.worldMax = glm::max(part.worldMax, v);
        }
        parts.push_back(std::move(part));
    }
    for (const LightDefinition& l : map.lights) {
        // Only the first directional light becomes the sun. Without one the defaults stay: white
        // light from straight above.
        if (l.type != LightType::Directional) continue;
        toSun = -(engine::math::Euler(l.rotation) * engine::math::Forward);
        sunColor = Color(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
        break;
    }
}

std::optional<MapPictureRenderer::Hit> MapPictureRenderer::Cast(const Vector3& origin,
                                                                const Vector3& direction,
                                                                float maxDistance) const {
    std::optional<Hit> best;
    // Shrinks to the nearest hit so far, so solids whose box begins farther away are skipped
    // without testing their triangles.
    float limit = maxDistance;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        Vector3 mid = (part.worldMin + part.worldMax) * 0.5f;
        // Tests the world bounds first. The thin margin keeps faces lying exactly on the box, and
        // boxes with no thickness, from being lost to rounding.
        if (!HitBox(origin - mid, direction, (part.worldMax - part.worldMin) * 0.5f + Vector3(1e-3f), limit))
            continue;
        // Into the solid's frame (as SolidGeometry::ToLocal): the turn keeps lengths, so distances carry
        // over.
        auto toLocal = [&](const Vector3& v) {
            // With a yaw of 90 degrees (1, 0, 0) becomes (0, 0, 1); the inverse turn below takes
            // it back to (1, 0, 0).
            return Vector3(v.x * part.cosYaw - v.z * part.sinYaw, v.y, v.x * part.sinYaw + v.z * part.cosYaw);
        };
        Vector3 o = toLocal(origin - part.solid->center);
        Vector3 d = toLocal(direction);
        if (!HitBox(o, d, part.solid->size * 0.5f + Vector3(1e-3f), limit)) continue;
        const auto& v = part.triangles.vertices;
        const auto& idx = part.triangles.indices;
        for (size_t t = 0; t < idx.size(); t += 3) {
            auto hit = HitTriangle(o, d, v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]);
            // On equal distances the solid that comes first in the map wins.
            if (!hit || *hit >= limit) continue;
            limit = *hit;
            Vector3 n = glm::normalize(glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]));
            // Back to the world: the inverse turn.
            Vector3 world(n.x * part.cosYaw + n.z * part.sinYaw, n.y, -n.x * part.sinYaw + n.z * part.cosYaw);
            best = Hit{*hit, world, static_cast<int>(i)};
        }
    }
    return best;
}

Color MapPictureRenderer::Shade(const Vector3& origin, const Vector3& direction) const {
    auto hit = Cast(origin, direction, 1000.f);
    // The sky reaches its top colour at direction.y = 2/3; at 0.5 it is three quarters of the way
    // there.
    if (!hit) return Mix(map.sky.horizon, map.sky.top, direction.y * 1.5f);
    const Color& albedo = parts[hit->solid].solid->color;
    Vector3 point = origin + direction * hit->distance;
    float lambert = std::max(0.f, glm::dot(hit->normal, toSun));
    // The shadow ray starts 2 cm off the surface so that it does not hit the face it leaves. Faces
    // turned away from the sun are dark already and skip this second cast.
    if (lambert > 0 && Cast(point + hit->normal * 0.02f, toSun, 200.f)) lambert = 0;  // in shadow
    // Ambient and sun weighted so a sunlit light colour stays short of white.
    const Color& ambient = map.sky.ambient;
    // With an ambient of 0.4, a sun of 1 and the surface facing it squarely this gives 0.28 + 0.6
    // = 0.88.
    auto light = [&](float a, float s) { return 0.7f * a + 0.6f * s * lambert; };
    Color lit(albedo.r * light(ambient.r, sunColor.r), albedo.g * light(ambient.g, sunColor.g),
              albedo.b * light(ambient.b, sunColor.b));
    // A touch of haze with distance.
    return Mix(Color(std::min(lit.r, 1.f), std::min(lit.g, 1.f), std::min(lit.b, 1.f)), map.sky.horizon,
               hit->distance / 400.f);
}

std::shared_ptr<engine::Texture> MapPictureRenderer::Render(const CameraPose& camera, int width,
                                                            int height) const {
    auto texture = std::make_shared<engine::Texture>(width, height);
    engine::Quaternion turn = engine::math::Euler(camera.rotation);
    Vector3 forward = turn * engine::math::Forward, right = turn * engine::math::Right,
            up = turn * engine::math::Up;
    // The field of view is the vertical one; the width follows from the aspect.
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::math::kDeg2Rad);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Each worker draws every step-th row, so no pixel is written by two threads and costly parts
    // of the picture are spread out. With 4 workers, worker 1 draws rows 1, 5, 9 and so on.
    auto drawRows = [&](int first, int step) {
        for (int y = first; y < height; y += step) {
            for (int x = 0; x < width; ++x) {
                float sx = ((x + 0.5f) / width * 2 - 1) * tanHalf * aspect;
                float sy = (1 - (y + 0.5f) / height * 2) * tanHalf;  // row 0 at the top
                texture->SetPixel(x, y,
                                  Shade(camera.position, glm::normalize(forward + right * sx + up * sy)));
            }
        }
    };
    // Rows are independent: share them out over the cores.
    int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // hardware_concurrency may report 0, which the clamp makes 1: then no thread starts and the
    // calling thread draws all rows.
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(drawRows, w, workers);
    drawRows(0, workers);
    // The threads use locals of this call by reference, and Apply needs finished pixels, so all of
    // them must end first.
    for (auto& t : threads) t.join();
    texture->Apply();
    return texture;
}

}  // namespace kestrel::world
