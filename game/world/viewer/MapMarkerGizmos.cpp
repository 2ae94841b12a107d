/*
 * Draws a map's markers as scaled copies of one box mesh under a single root object. Build walks
 * the spawns, patrol points, bomb sites and ladders and turns each into boxes through a painter
 * that lives only for that call. The painter holds one material per marker kind, made from the
 * same colour constants the legend lists, so the picture and the legend agree.
 */
#include "game/world/viewer/MapMarkerGizmos.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"

namespace kestrel::world {

namespace {

using engine::Color;
using engine::GameObject;

std::shared_ptr<engine::Material> Paint(const Color& color) {
    auto m = std::make_shared<engine::Material>(color);
    m->SetUnlit(true);
    // Only colours with alpha below 1 take the transparent path; a spawn post at alpha 1 stays
    // opaque.
    if (color.a < 1) m->SetTransparent(true);
    return m;
}

class GizmoPainter {
public:
    explicit GizmoPainter(engine::Transform* root) : root(root) {}

    // The size becomes the scale of the shared box, so no mesh is built per marker. The centre is
    // a world position while the scale is local, which fits a root left unscaled.
    void Box(const std::string& name, const Vector3& centre, const Vector3& size,
             const std::shared_ptr<engine::Material>& m) {
        GameObject* go = GameObject::Create(name, root);
        go->GetTransform()->SetPosition(centre);
        go->GetTransform()->SetLocalScale(size);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetMesh(unitBox);
        r->SetSharedMaterial(m);
        r->SetCastShadows(false);
    }

    void Point(const PatrolPointDefinition& p, const std::shared_ptr<engine::Material>& pad) {
        // A square as wide as the radius reaches both ways: radius 1.5 gives 3 by 3. Half of the
        // 0.05 thickness is 0.025, so the 0.03 lift leaves the underside 0.005 above the point and
        // off a floor at that height.
        Box("Patrol " + p.name, p.position + Vector3(0, 0.03f, 0), Vector3(p.radius * 2, 0.05f, p.radius * 2),
            pad);
        // Look spots are offsets from the patrol point, not map positions.
        for (size_t i = 0; i < p.lookSpots.size(); ++i)
            Box("Look " + p.name + " " + std::to_string(i), p.position + p.lookSpots[i], Vector3(0.2f), look);
    }

    void Site(const BombSiteDefinition& s, const std::string& letter) {
        // The corners are map positions: (2, 0, 4) and (6, 3, 10) give centre (4, 1.5, 7) and size
        // (4, 3, 6).
        Box("Site " + letter, (s.boxMin + s.boxMax) * 0.5f, s.boxMax - s.boxMin, site);
        // Lifted by half its 0.4 edge, so the cube rests on the bomb position.
        Box("Bomb " + letter, s.bomb + Vector3(0, 0.2f, 0), Vector3(0.4f), bomb);
        Point(s.bombPoint, sitePad);
        for (const auto& p : s.patrolPoints) Point(p, sitePad);
    }

    const std::shared_ptr<engine::Mesh> unitBox = engine::MeshBuilder::Box();
    using M = MapMarkerGizmos;
    const std::shared_ptr<engine::Material> ct = Paint(M::kCtSpawn);
    const std::shared_ptr<engine::Material> t = Paint(M::kTSpawn);
    const std::shared_ptr<engine::Material> pad = Paint(M::kPatrolPoint);
    const std::shared_ptr<engine::Material> sitePad = Paint(M::kSitePoint);
    const std::shared_ptr<engine::Material> look = Paint(M::kLookSpot);
    const std::shared_ptr<engine::Material> site = Paint(M::kBombSite);
    const std::shared_ptr<engine::Material> bomb = Paint(M::kBomb);
    const std::shared_ptr<engine::Material> ladder = Paint(M::kLadder);

private:
    engine::Transform* root;
};

}  // namespace

const std::vector<MapMarkerGizmos::LegendEntry>& MapMarkerGizmos::Legend() {
    // The viewer draws one row per entry in this order and uses the names in its node names, so
    // they should stay distinct.
    static const std::vector<LegendEntry> entries = {
        {"CT spawn point", kCtSpawn},   {"T spawn point", kTSpawn},     {"Patrol point", kPatrolPoint},
        {"Bomb site point", kSitePoint}, {"Look spot", kLookSpot},      {"Bomb site", kBombSite},
        {"Bomb", kBomb},                {"Ladder", kLadder},
    };
    return entries;
}

void MapMarkerGizmos::Build(const MapDefinition& map) {
    GizmoPainter paint(GameObject::Create(kRootName)->GetTransform());
    for (size_t i = 0; i < map.spawnPoints.size(); ++i) {
        const auto& s = map.spawnPoints[i];
        // The 1.8 post is raised by half its height to stand on the spawn position. A team other
        // than CT gets the T colour.
        paint.Box("Spawn " + std::to_string(i), s.position + Vector3(0, 0.9f, 0), Vector3(0.5f, 1.8f, 0.5f),
                  s.team == Team::CT ? paint.ct : paint.t);
    }
    for (const auto& p : map.waypoints.patrolPoints) paint.Point(p, paint.pad);
    if (map.waypoints.bombSites) {
        paint.Site(map.waypoints.bombSites->a, "A");
        paint.Site(map.waypoints.bombSites->b, "B");
    }
    for (size_t i = 0; i < map.ladders.size(); ++i) {
        const auto& l = map.ladders[i];
        // The ladder's corners are offsets from its position, unlike those of a bomb site, so the
        // position is added to the centre and cancels out of the size.
        paint.Box("Ladder " + std::to_string(i), l.position + (l.lower + l.upper) * 0.5f, l.upper - l.lower,
                  paint.ladder);
    }
}

}  // namespace kestrel::world
