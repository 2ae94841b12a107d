#pragma once

namespace kestrel::engine {

class Component;
class GameObject;

// A subsystem the engine drives at fixed places of each frame (input, physics, sequences,
// tweens, animation, audio, rendering). Frame order:
//   FrameStart -> [FixedUpdate hooks -> FixedStep] x n -> Start hooks -> Update hooks
//   -> AfterUpdate -> Animate -> LateUpdate hooks -> Render -> end of frame (frees, scene load)
class EngineService {
public:
    virtual ~EngineService() = default;
    // Services with a lower priority run first within each stage.
    virtual int Priority() const { return 0; }
    virtual void FrameStart() {}
    virtual void FixedStep(float dt) {}
    virtual void AfterUpdate(float dt) {}
    virtual void Animate(float dt) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Before the scenes that a load replaces are torn down, and after the new one is built.
    virtual void ScenesUnloading() {}
    virtual void SceneLoaded(int buildIndex) {}
};

}  // namespace kestrel::engine
