/*
 * Builds the materials for all listed patterns on the first request and hands out the same ones
 * afterwards, so a change made through a returned pointer shows wherever that pattern is used.
 */
#include "game/world/surfaces/SurfaceMaterials.h"

#include <array>
#include <iterator>

#include "content/gen/textures/SurfaceTextures.h"
#include "engine/render/Material.h"

namespace kestrel::world {

namespace {

struct Table {
    std::array<std::shared_ptr<engine::Material>, std::size(content::kSurfacePatterns)> materials;
    Table() {
        for (content::SurfacePattern p : content::kSurfacePatterns) {
            auto m = std::make_shared<engine::Material>(engine::Color(1, 1, 1));
            m->SetMainTexture(content::SurfaceTextures::Make(p));
            // Repeats per metre: a tile 2 m wide gives 0.5.
            m->SetFloat(engine::Material::kWorldUvScale, 1.f / content::TileMetres(p));
            // The enum value is the index, so the listed values must run from 0 without gaps.
            materials[size_t(p)] = std::move(m);
        }
    }
};

}  // namespace

std::shared_ptr<engine::Material> SurfaceMaterials::For(content::SurfacePattern pattern) {
    static const Table table;  // read-only once made
    return table.materials[size_t(pattern)];
}

}  // namespace kestrel::world
