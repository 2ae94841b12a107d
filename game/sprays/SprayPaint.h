#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/sprays/AppliedSprayData.h"

namespace kestrel::engine {
class Material;
class MeshRenderer;
}  // namespace kestrel::engine

namespace kestrel {

class SprayInfo;

// How a spray paints a weapon detail: the detail's material (the renderer's own copy) takes the
// spray's picture as its main texture, in white, offset by the position on both axes and tiled
// 2 - size times. Shared by the weapon in a match, the paint shop's preview and remote weapons.
class SprayPaint {
public:
    static void Paint(engine::Material& material, const SprayInfo& spray, float position, float size);
    // Paints `detail` from the record; nothing for none, an empty id or a spray that is not in the
    // catalogue. True when painted.
    static bool ApplySprayForDetail(engine::MeshRenderer& body, int detail, const AppliedSprayData& applied);
    // Paints every detail of a weapon's body from its stored records and returns one entry per
    // detail (empty id, position 0 and size 0 where none is painted). A stored spray that is no
    // longer in the catalogue is dropped from the store with a warning.
    static std::vector<AppliedSprayData> SetupSprays(engine::MeshRenderer& body, const std::string& weaponId);
};

}  // namespace kestrel
