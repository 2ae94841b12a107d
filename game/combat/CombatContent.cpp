/*
 * Fills the engine's resources with combat content and puts the local player into a scene built
 * from it. Registration has to come first, because spawning looks up the player template by path
 * and gives up when it is not there. The spawned body is then tied to a fresh player record and to
 * PlayerHolder, through which other code finds it.
 */
#include "game/combat/CombatContent.h"

#include <filesystem>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/core/Engine.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/body/PlayerTemplate.h"
#include "game/combat/weapons/WeaponTemplate.h"
#include "game/combat/weapons/effects/EffectTemplates.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/sprays/SprayRecordReader.h"

namespace kestrel {

using namespace engine;

void RegisterCombatContent(Engine& engine, const std::string& contentDir) {
    Resources& resources = engine.GetResources();
    std::filesystem::path content(contentDir);
    AnimationContentLoader::Register(resources, content / "anim");
    WeaponRecordReader::Register(resources, content / "weapons" / "info");
    SprayRecordReader::Register(resources, content / "skins" / "sprays");
    WeaponTemplate::Register(resources);
    EffectTemplates::Register(resources);
    PlayerTemplate::Register(resources);
}

GameObject* SpawnLocalPlayer(const Vector3& position, float yaw) {
    Engine& engine = Engine::Get();
    // Every sound of the body goes through the scene's sound manager.
    if (!engine.FindObjectOfType<ShotSoundManager>()) GameObject::Create("ShotSoundManager")->AddComponent<ShotSoundManager>();
    // Checked before instantiating, so a scene without combat content gets no body instead of a
    // failed spawn.
    if (!engine.GetResources().HasTemplate(PlayerTemplate::kPath)) return nullptr;
    // The record must be in place before the body's first frame builds the inventory from it.
    GameObject* body = engine.Instantiate(PlayerTemplate::kPath, position, math::Euler(0, yaw, 0));
    if (!body) return nullptr;
    // A body without a Character is still returned, but it gets no record and PlayerHolder is left
    // as it was.
    if (auto* character = body->GetComponent<Character>()) {
        character->playerData = std::make_shared<PlayerData>("Player", GameInfo::Get().playerTeam, 0);
        PlayerHolder::Get().player.Reset(character);
    }
    return body;
}

}  // namespace kestrel
