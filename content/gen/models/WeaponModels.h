#pragma once
// Low-poly first-person weapon models made of boxes and cylinders. Weapons point along +Z with
// the origin at the grip; each part lies in the material slot of its paintable detail.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace kestrel::engine {
class Mesh;
}

namespace kestrel::content {

struct WeaponModel {
    std::shared_ptr<engine::Mesh> body;      // one sub-mesh per detail
    std::shared_ptr<engine::Mesh> slide;     // the moving slide, bolt or pump
    std::shared_ptr<engine::Mesh> magazine;  // the magazine or shell port
    std::shared_ptr<engine::Mesh> scope;     // the sight on top
    engine::Vector3 slidePosition{0.f};
    engine::Vector3 magazinePosition{0.f};
    engine::Vector3 scopePosition{0.f};
    engine::Vector3 muzzlePosition{0.f};
    engine::Vector3 ejectionPosition{0.f};
    int detailCount = 1;
};

class WeaponModels {
public:
    // `family` is "pistol", "smg", "rifle", "sniper", "shotgun" or "lmg" (anything else builds the
    // pistol); `details` is the number of paintable details (1..8).
    static WeaponModel Build(std::string_view family, int details, bool sniperScope);
    // The sight alone: a small reflex sight, or a long tube for snipers.
    static std::shared_ptr<engine::Mesh> Scope(bool sniper);

private:
    static WeaponModel Make(std::string_view family, int details, bool sniperScope);
};

}  // namespace kestrel::content
