/*
 * Puts sprays on the materials of a weapon body. SetupSprays walks the materials, fetches the
 * stored record for each index and hands it to ApplySprayForDetail, which finds the spray in
 * SprayCatalogue and lets Paint set texture, colour, offset and tiling.
 */
#include "game/sprays/SprayPaint.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

void SprayPaint::Paint(engine::Material& material, const SprayInfo& spray, float position, float size) {
    material.SetMainTexture(spray.texture);
    material.SetColor(engine::Color(1, 1, 1, 1));
    material.SetMainTextureOffset(engine::Vector2(position, position));
    // Size 1 shows the picture once and size 0.5 tiles it 1.5 times, so a larger size means a
    // larger picture.
    material.SetMainTextureScale(engine::Vector2(2 - size, 2 - size));
}

bool SprayPaint::ApplySprayForDetail(engine::MeshRenderer& body, int detail, const AppliedSprayData& applied) {
    if (applied.sprayId.empty()) return false;
    auto spray = SprayCatalogue::GetSprayInfo(applied.sprayId);
    // The material is asked for only once the spray is found, and a null one counts as not
    // painted.
    engine::Material* material = spray ? body.GetMaterial(detail) : nullptr;
    if (!material) return false;
    Paint(*material, *spray, applied.sprayPosition, applied.spraySize);
    return true;
}

std::vector<AppliedSprayData> SprayPaint::SetupSprays(engine::MeshRenderer& body, const std::string& weaponId) {
    std::vector<AppliedSprayData> details;
    for (int i = 0; i < body.MaterialCount(); ++i) {
        // Stays at its defaults unless painting succeeds and is added either way, so an index in
        // the result is also the material index.
        AppliedSprayData entry;
        if (auto applied = AppliedSpraysDataManager::GetAppliedSpray(weaponId, i); applied && !applied->sprayId.empty()) {
            if (ApplySprayForDetail(body, i, *applied)) {
                entry = *applied;
            } else {
                engine::LogWarning("sprays: " + applied->sprayId + " on " + weaponId + " detail " + std::to_string(i) +
                                   " is not in the catalogue; dropped");
                // With the record cleared, the next setup does not meet the same spray and warn
                // again.
                AppliedSpraysDataManager::ClearSpray(weaponId, i);
            }
        }
        details.push_back(entry);
    }
    return details;
}

}  // namespace kestrel
