// Starts a classic match through GL, names a CT team-mate of the CT player `argv[1]`, looks at
// its head from 2.5 m and saves the frame as `argv[2]`; writes the pixel rectangle of the
// nameplate (x0 y0 x1 y1, top-left origin) to `argv[3]`. The interface is switched off.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "apps/kestrel/AppOptions.h"
#include "apps/kestrel/Presentation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/BotNameplate.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

using namespace kestrel;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: nameplate_shot_runner NICKNAME OUT.png RECT.txt\n";
        return 2;
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    test::TempDir cache;
    auto engine = std::make_unique<engine::Engine>();
    auto store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(1);
    app::AppOptions options;
    options.width = 960;
    options.height = 540;
    options.screenshot = argv[2];
    std::string error;
    if (!app::InstallPresentation(*engine, options, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    test::MatchWorld::Install(*engine, cache.Path());
    test::MatchWorld::StandingBots(*engine);
    test::MatchWorld::StartClassic(*engine, Team::CT);
    BotNameplate* plate = nullptr;
    for (BotNameplate* p : engine->FindObjectsOfType<BotNameplate>())
        if (!p->isPlayer && p->label && p->label->Enabled()) plate = p;
    if (!plate) {
        std::cerr << "no team-mate with a nameplate\n";
        return 1;
    }
    plate->GetPlayer()->playerData->nickname = argv[1];
    // Only the plate under test: no other plate near the camera, no interface over the view.
    for (BotNameplate* other : engine->FindObjectsOfType<BotNameplate>())
        if (other != plate && other->label) other->label->SetEnabled(false);
    for (engine::Canvas* canvas : engine->FindObjectsOfType<engine::Canvas>()) canvas->SetEnabled(false);
    // A camera of our own in front of the body's head, over every other camera.
    engine::Vector3 head = plate->label->WorldPosition();
    engine::Transform* body = plate->GetTransform();
    engine::GameObject* eye = engine::GameObject::Create("Nameplate Camera");
    eye->GetTransform()->SetPosition(head + body->Forward() * 2.5f - engine::Vector3(0, 0.3f, 0));
    eye->GetTransform()->LookAt(head);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetDepth(100);
    for (int i = 0; i < 6; ++i) engine->Step(1.f / 60);
    engine::Vector3 p = camera->WorldToScreenPoint(head);
    int h = engine::Screen::Height();
    std::ofstream(argv[3]) << int(p.x) - 80 << " " << h - int(p.y) - 30 << " " << int(p.x) + 80 << " "
                           << h - int(p.y) + 30 << "\n";
    bool saved = app::SaveScreenshotIfAsked(options, error);
    if (!saved) std::cerr << error << "\n";
    app::ShutdownPresentation();
    engine.reset();
    return saved ? 0 : 1;
}
