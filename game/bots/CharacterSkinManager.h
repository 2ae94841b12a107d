#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel::engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace kestrel::engine

namespace kestrel {

// Dresses a T body in the T look: slot 0 of every body part, and for bodies other than the local
// player's also slots 1, 2 and 4 and the T headgear on the head (the first body part). CT bodies
// keep the template's look.
class CharacterSkinManager : public OnPlayer {
public:
    std::shared_ptr<engine::Material> tMaterial;
    std::shared_ptr<engine::Mesh> tHead, tHeadFar;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;

    void Start() override;
};

}  // namespace kestrel
