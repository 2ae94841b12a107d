#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "tests/support/DrawingRenderDevice.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "game/combat/CombatContent.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/Movement.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/profile/SettingsData.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// A headless engine with every service the body uses, the combat content, and a small level: a
// floor, a wall ahead and a low ceiling to the right. The player is driven by injected input.
class CombatScene : public EngineTest {
protected:
    // Level geometry (metres).
    static constexpr float kWallZ = 12;           // near face of the wall ahead
    static constexpr float kCeilingX = 8;         // the low ceiling spans x in [8, 12]
    static constexpr float kCeilingBottom = 1.3f;

    // Set before SetUp for a scene drawn as on a window (impacts and cases are made).
    bool drawn = false;

    void SetUp() override {
        EngineTest::SetUp();
        engine::CoroutineService::Install(*engine);
        engine::TweenService::Install(*engine);
        engine::PhysicsWorld::Install(*engine);
        engine::AnimatorSystem::Of(*engine);
        engine::AudioService::Install(*engine, true);
        input = engine->AddService(std::make_unique<engine::InputService>());
        std::unique_ptr<engine::RenderDevice> device;
        if (drawn) device = std::make_unique<DrawingRenderDevice>();
        else device = std::make_unique<engine::NullRenderDevice>();
        engine->AddService(std::make_unique<engine::RenderService>(std::move(device)));
        engine::Random::InitState(7);
        GameInfo::Get().gameMode = GameMode::Classic;
        GameInfo::Get().playerTeam = Team::CT;
        SettingsData::Get().initialized = true;
        SettingsData::Get().sound = true;
        WeaponsHolder::Get().weaponInfos.clear();
        Character::SetDesktopInput(true);
        // A player who has clicked into the view: lives start with the cursor captured.
        Character::SetCursorChoice(true);
        RegisterCombatContent(*engine, KESTREL_CONTENT_DIR);
        BuildLevel();
    }

    void TearDown() override {
        PlayerHolder::Get().player.Reset();
        WeaponsHolder::Get().weaponInfos.clear();
        EngineTest::TearDown();
    }

    engine::GameObject* Box(const std::string& tag, const engine::Vector3& center, const engine::Vector3& size) {
        auto* go = engine::GameObject::Create("box");
        go->SetTag(tag);
        go->GetTransform()->SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    void BuildLevel() {
        Box("Concrete", {0, -0.5f, 0}, {60, 1, 60});
        Box("Metal", {0, 2, kWallZ + 0.5f}, {60, 4, 1});
        Box("Concrete", {kCeilingX + 2, kCeilingBottom + 0.25f, 0}, {4, 0.5f, 4});
    }

    // The local player at `feet`, looking along +Z, with `weaponId` as its only weapon (the
    // default pistol when empty); settled after a few frames.
    Character* Spawn(const engine::Vector3& feet = {0, 0, 0}, const std::string& weaponId = "") {
        engine::GameObject* body = SpawnLocalPlayer(feet, 0);
        character = body ? body->GetComponent<Character>() : nullptr;
        if (character && !weaponId.empty()) character->playerData->weapons = {WeaponsHolder::GetWeaponById(weaponId)};
        StepSeconds(1.5f);  // past the slowest weapon's interval, so the first press fires
        return character;
    }

    Weapon* Equipped() const { return dynamic_cast<Weapon*>(character->GetEquippedWeapon()); }
    Movement* Body() const { return dynamic_cast<Movement*>(character->GetMovement()); }
    engine::Vector3 Feet() const { return character->GetTransform()->Position(); }

    void Press(const char* action) { input->InjectButton(action, true); }
    void Release(const char* action) { input->InjectButton(action, false); }
    void Tap(const char* action) {
        Press(action);
        StepFrames(1);
        Release(action);
    }
    void Stick(const engine::Vector2& v) { input->InjectVector2("Move", v); }
    int Shots() const { return character->playerData->shots; }
    // The record's shots after holding `action` for `seconds`.
    int HoldFor(const char* action, float seconds) {
        Press(action);
        StepSeconds(seconds);
        Release(action);
        StepFrames(1);
        return Shots();
    }

    engine::InputService* input = nullptr;
    Character* character = nullptr;
};

}  // namespace kestrel::test
