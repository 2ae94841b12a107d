#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// A value with a target identity; counts the setter calls it receives.
class Dial : public engine::Component {
public:
    float value = 0;
    int sets = 0;
    float Value() const { return value; }
    void SetValue(float v) {
        value = v;
        ++sets;
    }
    engine::Tween To(float end, float duration) {
        return engine::Tweens::To<float>(
            this, [this] { return Value(); }, [this](float v) { SetValue(v); }, end, duration);
    }
};

// An engine with the tween service, as the app builds it.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::TweenService::Install(*engine);
    }

    engine::Transform* NewTransform(const std::string& name = "t") {
        return engine::GameObject::Create(name)->GetTransform();
    }
    Dial* NewDial(float value = 0) {
        Dial* d = engine::GameObject::Create("dial")->AddComponent<Dial>();
        d->value = value;
        return d;
    }
};

// Runs a one-off action from inside a frame's Update.
class FrameAction : public engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        auto a = std::move(action);
        action = nullptr;
        a();
    }
};

}  // namespace kestrel::test
