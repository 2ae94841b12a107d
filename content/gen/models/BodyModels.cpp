/*
 * Builds small props by appending boxes, spheres and cylinders to a mesh builder, each with its
 * place and its material slot. Shapes come centred on their own origin, so a shift by half the
 * length makes a piece start at zero. Nothing is kept here: a second call builds a new mesh.
 */
#include "content/gen/models/BodyModels.h"

#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace kestrel::content {

using namespace engine;

namespace {

Matrix4x4 At(const Vector3& p, const Vector3& euler = Vector3(0.f)) {
    return math::TRS(p, math::Euler(euler), Vector3(1.f));
}

}  // namespace

std::shared_ptr<Mesh> BodyModels::Forearm() {
    MeshBuilder b;
    // The sleeve is 0.3 long and moved by 0.15, so it runs from 0 to 0.3. The skin piece runs from
    // 0.29 to 0.35 and overlaps it, which leaves no gap.
    b.Append(*MeshBuilder::Box(Vector3(0.075f, 0.075f, 0.3f)), At(Vector3(0, 0, 0.15f)), 0);
    b.Append(*MeshBuilder::Box(Vector3(0.06f, 0.06f, 0.06f)), At(Vector3(0, 0, 0.32f)), 1);
    return b.Build();
}

std::shared_ptr<Mesh> BodyModels::Hand() {
    MeshBuilder b;
    b.Append(*MeshBuilder::Box(Vector3(0.07f, 0.035f, 0.09f)), Matrix4x4(1.f), 0);
    b.Append(*MeshBuilder::Box(Vector3(0.02f, 0.025f, 0.05f)), At(Vector3(0.04f, 0.005f, 0.01f), Vector3(0, -25, 0)), 0);
    return b.Build();
}

std::shared_ptr<Mesh> BodyModels::Knife() {
    MeshBuilder b;
    b.Append(*MeshBuilder::Box(Vector3(0.022f, 0.028f, 0.1f)), At(Vector3(0, 0, 0.05f)), 0);
    b.Append(*MeshBuilder::Box(Vector3(0.004f, 0.03f, 0.16f)), At(Vector3(0, 0.004f, 0.18f)), 1);
    return b.Build();
}

std::shared_ptr<Mesh> BodyModels::Grenade() {
    MeshBuilder b;
    b.Append(*MeshBuilder::Sphere(0.035f, 10, 6), Matrix4x4(1.f), 0);
    b.Append(*MeshBuilder::Cylinder(0.012f, 0.02f, 8), At(Vector3(0, 0.04f, 0)), 0);
    return b.Build();
}

std::shared_ptr<Mesh> BodyModels::Casing() {
    MeshBuilder b;
    // Cylinders stand along Y; the quarter turn about X lays the case along Z.
    b.Append(*MeshBuilder::Cylinder(0.005f, 0.02f, 6), At(Vector3(0.f), Vector3(90, 0, 0)), 0);
    return b.Build();
}

std::shared_ptr<Mesh> BodyModels::Tracer() {
    MeshBuilder b;
    b.Append(*MeshBuilder::Box(Vector3(0.01f, 0.01f, 0.4f)), At(Vector3(0, 0, -0.2f)), 0);
    return b.Build();
}

}  // namespace kestrel::content
