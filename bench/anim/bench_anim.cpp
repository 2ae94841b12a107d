// Animation cost per frame: 20 first-person arms rigs (the shipped arms controller, 6 layers,
// 9 animated transforms each) with the parameters the character writes every frame, firing,
// reloading and inspecting now and then; and the bots of a gun-game match (the third-person
// controller: a 2D locomotion blend tree, crouch, aim pose and fire layers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

using namespace kestrel::engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

std::vector<Animator*> BuildArms(Engine& engine, int count) {
    std::string error;
    AnimationContentLoader loader(std::string(KESTREL_CONTENT_DIR) + "/anim");
    std::shared_ptr<const AnimatorController> controller = loader.LoadController("AC_FP_Arms__AR", error);
    if (!controller) throw std::runtime_error(error);
    std::vector<Animator*> out;
    for (int i = 0; i < count; ++i) {
        GameObject* root = GameObject::Create("arms");
        for (std::string_view path : rig::kAllPaths) {
            if (path.substr(0, 4) != "Arms") continue;
            size_t slash = path.rfind('/');
            Transform* parent = slash == std::string_view::npos
                                    ? root->GetTransform()
                                    : root->GetTransform()->Find(path.substr(0, slash));
            GameObject::Create(std::string(path.substr(slash + 1)), parent);
        }
        auto* a = root->AddComponent<Animator>();
        a->SetController(controller);
        out.push_back(a);
    }
    return out;
}

// What the character writes each frame, plus an action every so often.
void Drive(std::vector<Animator*>& animators, int frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        float phase = static_cast<float>((frame + static_cast<int>(i) * 7) % 240) / 240.f;
        a->SetFloat("Movement", phase, 0.15f, kFrame);
        a->SetFloat("Horizontal", phase - 0.5f, 0.15f, kFrame);
        a->SetFloat("Vertical", 1 - phase, 0.15f, kFrame);
        a->SetFloat("Turning", 0.2f, 0.4f, kFrame);
        a->SetFloat("Aiming", phase > 0.5f ? 1.f : 0.f, 0.3f, kFrame);
        a->SetFloat("Leaning Forward", 0.5f, 0.5f, kFrame);
        a->SetBool("Aim", phase > 0.5f);
        a->SetBool("Running", phase < 0.2f);
        int beat = (frame + static_cast<int>(i) * 13) % 240;
        if (beat % 6 == 0 && beat < 120) a->CrossFade("Fire", 0.05f, 1);
        if (beat == 150) a->Play("Reload", 3);
        if (beat == 60) a->CrossFade("Grenade Throw", 0.15f, 4);
    }
}

void BM_TwentyArmsRigsPerFrame(benchmark::State& state) {
    Engine engine;
    auto animators = BuildArms(engine, static_cast<int>(state.range(0)));
    AnimatorSystem& system = AnimatorSystem::Of(engine);
    int frame = 0;
    for (int i = 0; i < 240; ++i) {  // warm up into a steady mix of states
        Drive(animators, frame++);
        system.Animate(kFrame);
    }
    for (auto _ : state) {
        Drive(animators, frame++);
        system.Animate(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TwentyArmsRigsPerFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

// The third-person body as the bot template builds it: the rig paths, a weapon under the right
// arm (so a moved shoulder has children to refresh).
std::vector<Animator*> BuildBots(Engine& engine, int count) {
    std::string error;
    AnimationContentLoader loader(std::string(KESTREL_CONTENT_DIR) + "/anim");
    std::shared_ptr<const AnimatorController> controller = loader.LoadController("AC_TP_Bot", error);
    if (!controller) throw std::runtime_error(error);
    std::vector<Animator*> out;
    for (int i = 0; i < count; ++i) {
        GameObject* root = GameObject::Create("bot");
        for (std::string_view path : rig::kAllPaths) {
            if (path.substr(0, 4) != "Body") continue;
            size_t slash = path.rfind('/');
            Transform* parent = slash == std::string_view::npos
                                    ? root->GetTransform()
                                    : root->GetTransform()->Find(path.substr(0, slash));
            GameObject::Create(std::string(path.substr(slash + 1)), parent);
        }
        GameObject* hands = GameObject::Create("Hands", root->GetTransform()->Find(rig::kBodyArmRight));
        GameObject::Create("Weapon", hands->GetTransform());
        auto* a = root->AddComponent<Animator>();
        a->SetController(controller);
        a->Play("Upper body.A_TP_CH_AR_Aim_Pose");
        out.push_back(a);
    }
    return out;
}

// What a bot's brain writes each frame: its velocity along the body (walking a circle, standing
// still now and then), crouching and firing bursts.
void DriveBots(std::vector<Animator*>& animators, int frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        int beat = (frame + static_cast<int>(i) * 17) % 300;
        float angle = static_cast<float>(beat) / 300.f * 6.2831853f;
        float moving = beat < 240 ? 1.f : 0.f;
        a->SetFloat("VelocityX", std::sin(angle) * moving, 0.1f, kFrame);
        a->SetFloat("VelocityZ", std::cos(angle) * moving, 0.1f, kFrame);
        a->SetBool("crouch", beat >= 200 && beat < 260);
        if (beat >= 60 && beat < 150 && beat % 8 == 0) a->Play("Actions.A_TP_CH_AR_Fire");
    }
}

void BM_GunGameBotsPerFrame(benchmark::State& state) {
    Engine engine;
    auto animators = BuildBots(engine, static_cast<int>(state.range(0)));
    AnimatorSystem& system = AnimatorSystem::Of(engine);
    int frame = 0;
    for (int i = 0; i < 300; ++i) {
        DriveBots(animators, frame++);
        system.Animate(kFrame);
    }
    for (auto _ : state) {
        DriveBots(animators, frame++);
        system.Animate(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GunGameBotsPerFrame)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
