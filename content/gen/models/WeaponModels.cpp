/*
 * Builds a weapon from a table of proportions. The family picks a layout, its fixed parts are
 * merged into one body with slots for the details, and slide, magazine and sight become meshes of
 * their own with a position each, so they can move apart from the body. Build is the way in: it
 * limits the number of details, looks in a store shared by the whole process and calls Make only
 * on a miss. The meshes it hands out are shared, so a change to one would show on every weapon
 * built with the same arguments.
 */
#include "content/gen/models/WeaponModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace kestrel::content {

using namespace engine;

namespace {

// One box or cylinder of a model: centre, size, and which detail it belongs to.
struct Part {
    enum Shape { Box, Cylinder } shape;
    Vector3 center;
    Vector3 size;  // cylinders: x = diameter, z = length (along +Z)
    // Counted from 0 as the layout wants it; Make folds it when the weapon has fewer details.
    int detail;
};

// Proportions per family: receiver, barrel, grip, stock, handguard (metres).
struct Layout {
    std::vector<Part> parts;
    Vector3 slide, magazine, magazineSize, scope, muzzle, ejection;
    Vector3 slideSize{0.03f, 0.03f, 0.08f};
};

// An unknown family falls through to the pistol. Parts are placed by their centre, so an end lies
// half a length away: the smg barrel at z 0.3 with length 0.14 ends at 0.37, and the muzzle point
// sits 0.01 beyond it. A changed barrel needs its muzzle moved along by hand.
Layout LayoutOf(std::string_view family) {
    Layout l;
    if (family == "smg") {
        l.parts = {{Part::Box, {0, 0.06f, 0.1f}, {0.05f, 0.07f, 0.28f}, 0},
                   {Part::Cylinder, {0, 0.07f, 0.3f}, {0.025f, 0, 0.14f}, 1},
                   {Part::Box, {0, -0.02f, 0.0f}, {0.035f, 0.1f, 0.045f}, 2},
                   {Part::Box, {0, 0.05f, -0.12f}, {0.03f, 0.05f, 0.16f}, 3}};
        l.magazine = {0, -0.04f, 0.12f};
        l.magazineSize = {0.03f, 0.14f, 0.04f};
        l.slide = {0.028f, 0.08f, 0.1f};
        l.scope = {0, 0.11f, 0.08f};
        l.muzzle = {0, 0.07f, 0.38f};
        l.ejection = {0.03f, 0.08f, 0.1f};
    } else if (family == "rifle" || family == "lmg") {
        // The flag lengthens the barrel, so the muzzle has to depend on it too: the lmg barrel
        // ends at 0.48 + 0.17 = 0.65, the rifle's at 0.44 + 0.14 = 0.58.
        bool lmg = family == "lmg";
        l.parts = {{Part::Box, {0, 0.06f, 0.12f}, {0.055f, 0.08f, 0.36f}, 0},
                   {Part::Cylinder, {0, 0.07f, lmg ? 0.48f : 0.44f}, {lmg ? 0.035f : 0.025f, 0, lmg ? 0.34f : 0.28f}, 1},
                   {Part::Box, {0, -0.02f, 0.0f}, {0.035f, 0.1f, 0.045f}, 2},
                   {Part::Box, {0, 0.04f, -0.2f}, {0.045f, 0.09f, 0.26f}, 3},
                   {Part::Box, {0, 0.06f, 0.36f}, {0.05f, 0.06f, 0.14f}, 0}};
        l.magazine = {0, -0.05f, 0.17f};
        l.magazineSize = lmg ? Vector3(0.1f, 0.1f, 0.1f) : Vector3(0.03f, 0.16f, 0.05f);
        l.slide = {0.03f, 0.08f, 0.12f};
        l.scope = {0, 0.12f, 0.1f};
        l.muzzle = {0, 0.07f, lmg ? 0.66f : 0.59f};
        l.ejection = {0.035f, 0.08f, 0.12f};
    } else if (family == "sniper") {
        l.parts = {{Part::Box, {0, 0.06f, 0.12f}, {0.05f, 0.07f, 0.34f}, 0},
                   {Part::Cylinder, {0, 0.07f, 0.55f}, {0.022f, 0, 0.5f}, 1},
                   {Part::Box, {0, -0.02f, 0.0f}, {0.035f, 0.1f, 0.045f}, 2},
                   {Part::Box, {0, 0.03f, -0.24f}, {0.045f, 0.11f, 0.34f}, 3}};
        l.magazine = {0, -0.03f, 0.16f};
        l.magazineSize = {0.03f, 0.08f, 0.06f};
        l.slide = {0.035f, 0.08f, 0.02f};
        l.slideSize = {0.05f, 0.015f, 0.015f};
        l.scope = {0, 0.14f, 0.12f};
        l.muzzle = {0, 0.07f, 0.8f};
        l.ejection = {0.03f, 0.08f, 0.1f};
    } else if (family == "shotgun") {
        l.parts = {{Part::Box, {0, 0.06f, 0.1f}, {0.055f, 0.07f, 0.3f}, 0},
                   {Part::Cylinder, {0, 0.08f, 0.45f}, {0.035f, 0, 0.5f}, 1},
                   {Part::Cylinder, {0, 0.04f, 0.4f}, {0.03f, 0, 0.4f}, 1},
                   {Part::Box, {0, 0.03f, -0.22f}, {0.045f, 0.1f, 0.3f}, 2}};
        l.magazine = {0, 0.02f, 0.1f};
        l.magazineSize = {0.04f, 0.02f, 0.08f};
        // The slide is the pump here, a box 0.05 wide around the lower tube of diameter 0.03, so
        // it has to share that tube's height of 0.04.
        l.slide = {0, 0.04f, 0.32f};
        l.slideSize = {0.05f, 0.05f, 0.14f};
        l.scope = {0, 0.11f, 0.05f};
        l.muzzle = {0, 0.08f, 0.7f};
        l.ejection = {0.035f, 0.07f, 0.1f};
    } else {  // pistol
        l.parts = {{Part::Box, {0, 0.05f, 0.06f}, {0.03f, 0.035f, 0.16f}, 0},
                   {Part::Box, {0, -0.02f, 0.0f}, {0.03f, 0.1f, 0.045f}, 1},
                   {Part::Box, {0, 0.01f, 0.05f}, {0.026f, 0.02f, 0.06f}, 2}};
        l.magazine = {0, -0.04f, 0.0f};
        l.magazineSize = {0.024f, 0.06f, 0.035f};
        l.slide = {0, 0.075f, 0.06f};
        l.slideSize = {0.032f, 0.02f, 0.17f};
        l.scope = {0, 0.09f, 0.04f};
        l.muzzle = {0, 0.07f, 0.15f};
        l.ejection = {0.02f, 0.075f, 0.04f};
    }
    return l;
}

void AppendPart(MeshBuilder& builder, const Part& part, int subMesh) {
    if (part.shape == Part::Box) {
        builder.Append(*MeshBuilder::Box(part.size), math::TRS(part.center, math::Identity(), Vector3(1.f)), subMesh);
    } else {
        // Cylinders run along Y; lay them along +Z.
        auto cylinder = MeshBuilder::Cylinder(part.size.x / 2, part.size.z, 10);
        builder.Append(*cylinder, math::TRS(part.center, math::Euler(90, 0, 0), Vector3(1.f)), subMesh);
    }
}

// Rebuilds one shape as a mesh with everything in slot 0, so the loose parts take a single
// material.
std::shared_ptr<Mesh> Single(const std::shared_ptr<Mesh>& part) {
    MeshBuilder builder;
    builder.Append(*part, Matrix4x4(1.f), 0);
    return builder.Build();
}

}  // namespace

WeaponModel WeaponModels::Build(std::string_view family, int details, bool sniperScope) {
    details = std::clamp(details, 1, 8);
    // Every body that carries a weapon builds it again; the meshes are the same and never change
    // once built, so every game of the process shares them.
    static std::mutex guard;
    static std::map<std::tuple<std::string, int, bool>, WeaponModel> built;
    // The key holds the limited count, so 0 and 1 details share an entry. The family goes in as
    // given: an unknown name gets an entry of its own with pistol shapes.
    auto key = std::make_tuple(std::string(family), details, sniperScope);
    // Held while Make runs, so a second thread asking for the same new weapon waits and then finds
    // it instead of building it again.
    std::lock_guard lock(guard);
    if (auto it = built.find(key); it != built.end()) return it->second;
    // The right side is evaluated first, so a throw in Make leaves no empty entry in the store.
    return built[key] = Make(family, details, sniperScope);
}

WeaponModel WeaponModels::Make(std::string_view family, int details, bool sniperScope) {
    Layout l = LayoutOf(family);
    // The modulo below folds surplus parts onto the slots there are: with 2 details the smg parts
    // 0, 1, 2, 3 go to slots 0, 1, 0, 1.
    MeshBuilder builder;
    // Every detail gets a slot even when a small model has fewer parts than details.
    for (size_t i = 0; i < l.parts.size(); ++i) AppendPart(builder, l.parts[i], l.parts[i].detail % details);
    for (int d = static_cast<int>(l.parts.size()); d < details; ++d) {
        // A thin strip on the receiver, which has to stay part 0 of each layout. A pistol has 3
        // parts, so with 5 details it gets strips for slots 3 and 4. Their centre height is 0.05 +
        // 0.0175 + 0.004 = 0.0715, so the 0.008 thick strip rests on the receiver's top at 0.0675.
        Part trim{Part::Box, l.parts[0].center + Vector3(0, l.parts[0].size.y / 2 + 0.004f, 0),
                  Vector3(l.parts[0].size.x * 0.6f, 0.008f, l.parts[0].size.z * 0.3f), d};
        AppendPart(builder, trim, d);
    }

    WeaponModel model;
    model.body = builder.Build();
    model.detailCount = details;
    model.slide = Single(MeshBuilder::Box(l.slideSize));
    model.magazine = Single(MeshBuilder::Box(l.magazineSize));
    model.scope = Scope(sniperScope);
    model.slidePosition = l.slide;
    model.magazinePosition = l.magazine;
    // The long sight has feet reaching 0.059 below its centre. Raised by 0.02 on the sniper they
    // end at 0.16 - 0.059 = 0.101, just above the receiver's top at 0.095; without the lift they
    // would sink into it.
    model.scopePosition = l.scope + (sniperScope ? Vector3(0, 0.02f, 0) : Vector3(0.f));
    model.muzzlePosition = l.muzzle;
    model.ejectionPosition = l.ejection;
    return model;
}

std::shared_ptr<Mesh> WeaponModels::Scope(bool sniper) {
    MeshBuilder builder;
    if (sniper) {
        // A hollow tube, so that aiming looks through it, with cross wires at the far end.
        constexpr int kSides = 12;
        constexpr float kRadius = 0.022f, kWall = 0.006f, kLength = 0.24f;
        // The side of a regular polygon around a circle is 2 r tan(pi / n), here about 0.0118; the
        // extra 0.002 makes neighbouring walls overlap on the inside, so no light shows through
        // the joints.
        const float side = 2 * kRadius * std::tan(3.14159265f / kSides) + 0.002f;
        for (int i = 0; i < kSides; ++i) {
            float angle = 360.f * static_cast<float>(i) / kSides;
            // Applied after the shift away from the axis, so each wall is first moved up by the
            // radius and then swung around Z to its place.
            Matrix4x4 around = math::TRS(Vector3(0.f), math::Euler(0, 0, angle), Vector3(1.f));
            builder.Append(*MeshBuilder::Box(Vector3(side, kWall, kLength)),
                           around * math::TRS(Vector3(0, kRadius + kWall / 2, 0), math::Identity(), Vector3(1.f)), 0);
            builder.Append(*MeshBuilder::Box(Vector3(side * 1.3f, kWall * 1.5f, 0.04f)),
                           around * math::TRS(Vector3(0, kRadius * 1.25f + kWall, kLength / 2 - 0.02f), math::Identity(), Vector3(1.f)), 0);
        }
        // The two wires span the full inner width and sit 0.005 inside the far end, at z 0.115.
        builder.Append(*MeshBuilder::Box(Vector3(2 * kRadius, 0.0006f, 0.001f)),
                       math::TRS(Vector3(0, 0, kLength / 2 - 0.005f), math::Identity(), Vector3(1.f)), 0);
        builder.Append(*MeshBuilder::Box(Vector3(0.0006f, 2 * kRadius, 0.001f)),
                       math::TRS(Vector3(0, 0, kLength / 2 - 0.005f), math::Identity(), Vector3(1.f)), 0);
        builder.Append(*MeshBuilder::Box(Vector3(0.015f, 0.03f, 0.02f)),
                       math::TRS(Vector3(0, -0.044f, 0.05f), math::Identity(), Vector3(1.f)), 0);
        builder.Append(*MeshBuilder::Box(Vector3(0.015f, 0.03f, 0.02f)),
                       math::TRS(Vector3(0, -0.044f, -0.05f), math::Identity(), Vector3(1.f)), 0);
    } else {
        builder.Append(*MeshBuilder::Box(Vector3(0.03f, 0.012f, 0.05f)), Matrix4x4(1.f), 0);
        builder.Append(*MeshBuilder::Box(Vector3(0.03f, 0.03f, 0.004f)),
                       math::TRS(Vector3(0, 0.018f, 0.015f), math::Identity(), Vector3(1.f)), 0);
    }
    return builder.Build();
}

}  // namespace kestrel::content
