#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace kestrel::engine {

struct NavMeshHit {
    Vector3 position{0.f};
    Vector3 normal{0.f};
    float distance = 0;
    int mask = 0;  // area bit of the polygon
    bool hit = false;
};

// A loaded navigation mesh and its query object. Areas are 0..15: 0 walkable, 1 not walkable.
class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kWalkableArea = 0;
    static constexpr int kNotWalkableArea = 1;

    // Takes Detour's serialised mesh; none with `error` set when Detour rejects it.
    static std::shared_ptr<NavMesh> FromData(std::vector<uint8_t> data, std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Corners from `from` to `to` (both snapped onto the mesh). Partial when the goal cannot be
    // reached (the path ends at the closest point), Invalid when either end is off the mesh.
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
    // Nearest point of the mesh within `maxDistance`.
    bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    bool FindClosestPoint(const Vector3& point, NavMeshHit& hit, int areaMask = kAllAreas) const;
    // Walks the mesh surface from `from` towards `to`; true (with the hit) when an edge blocks it.
    bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const;

    int PolygonCount() const;
    const std::vector<uint8_t>& Data() const { return data; }
    dtNavMesh* DetourMesh() const { return mesh; }
    dtNavMeshQuery* Query() const { return query; }

private:
    NavMesh() = default;
    std::vector<uint8_t> data;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
};

}  // namespace kestrel::engine
