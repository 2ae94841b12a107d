#pragma once
// Plays an AnimatorController on the transforms under its object. Evaluated by the
// AnimatorSystem once per frame after the Update hooks and before the LateUpdate hooks: states
// advance, transitions are taken, layer poses are mixed and written, clip curves set their
// parameters, and then events and state callbacks are delivered, in the order they happened.
//
// Decisions worth knowing:
// - A running transition is not cut by other transitions; Play and CrossFade do cut it.
// - Play and CrossFade act at once: the next GetCurrentStateInfo already reads the new state,
//   and events from its start time fire in the next evaluation.
// - SetController keeps the values of parameters whose name and type match; the others start
//   at their defaults. Each layer continues in the state of the same name on the layer of the
//   same name, at the same normalized time (so a Play issued just before the swap survives and a
//   pose does not pop); otherwise it starts in its default state. A running cross-fade ends at
//   its destination. Layer weights set by code survive on layers of the same name.
// - While disabled (or its object inactive) the animator is not evaluated; states, times and
//   parameters are kept and go on from there when it is enabled again.
// - Writes to parameters the controller lacks, or of another type, are ignored; reads give 0.
// - During a cross-fade only the state being faded in fires events; the state fading out fires
//   its events up to the frame the transition starts.
// - Events go to every IAnimationEventReceiver among the components of this object, in component
//   order; an event none of them handles logs one warning per function name.
// - Clip transform tracks are offsets from the rest pose of each bound transform (its local
//   values when first bound); channels a controller animates are written every frame.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace kestrel::engine {

class Animator : public Behaviour {
public:
    float speed = 1;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return controller; }
    // Finds the animated paths again (after children were added or replaced).
    void Rebind() { needsBind = true; }
    // False when nobody sees the pose (a body no camera draws): states, transitions, parameters
    // and events advance as before, but the transforms are not posed, unless a clip drives a
    // parameter.
    void SetPoseSeen(bool seen) { poseSeen = seen; }

    // `state` is "Layer.State" or a bare name (searched in `layer`, or in every layer when -1).
    // False, with one warning per name, when there is no such state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades from the playing state (or the last fade's target) into `state` over `seconds`.
    bool CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0);
    // Durations are seconds here too.
    bool CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = 0) {
        return CrossFadeInFixedTime(state, seconds, layer, normalizedTimeOffset);
    }

    int LayerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view state) const;

    // During a cross-fade the current state is the one fading out and the next the one fading in.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    static int StringToHash(std::string_view name) {
        return static_cast<int>(AnimatorController::StringToHash(name));
    }
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // Called after the state starts (or starts fading in) / after it stopped playing (at the end
    // of the fade out), during the evaluation, by layer index and bare state name.
    using StateCallback = std::function<void()>;
    void OnStateEnter(int layer, std::string state, StateCallback callback);
    void OnStateExit(int layer, std::string state, StateCallback callback);

    // One frame of animation (the AnimatorSystem calls it; benchmarks too).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        int state = -1;
        float normalizedTime = 0;
        float previousNormalizedTime = 0;
        bool fresh = true;  // events at the start time still fire
        std::vector<float> childWeights;
    };
    struct LayerRuntime {
        Playback current, next;
        bool inTransition = false;
        float transitionElapsed = 0, transitionDuration = 0;
        float weight = 1;
    };
    enum class NoticeKind { Event, Enter, Exit };
    struct Notice {
        NoticeKind kind;
        int layer;
        std::string name;  // function, or state
        int intArgument = 0;
        std::string clip;
    };
    struct StateCallbackEntry {
        bool enter;
        int layer;
        std::string state;
        StateCallback callback;
    };

    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    int ParameterIndex(int id, AnimatorParameterType type) const;
    void WriteFloat(int index, float value);
    void WriteDamped(int index, float value, float dampTime, float deltaTime);

    bool Resolve(std::string_view state, int layer, int& outLayer, int& outState);
    void PlayInLayer(int layer, int state, float normalizedTime);
    void FadeInLayer(int layer, int state, float seconds, float offset);
    void UpdateLayer(int layer, float deltaTime);
    void Advance(const AnimatorState& state, Playback& playback, float deltaTime, int layer, bool fireEvents);
    void ComputeChildWeights(const AnimatorState& state, std::vector<float>& weights) const;
    void CollectEvents(const AnimatorClipBinding& motion, bool loop, float from, float to, bool includeStart,
                       int layer);
    bool TryTransitions(int layer);
    bool TransitionReady(const AnimatorTransition& transition, const Playback& playback,
                         const AnimatorState& state) const;
    void AccumulateLayer(int layer);
    void AccumulatePlayback(const Playback& playback, const AnimatorLayer& layer, float weight);
    void Notify(NoticeKind kind, int layer, int state);
    void Dispatch();
    void DeliverEvent(const Notice& notice);
    AnimatorStateInfo InfoOf(int layer, const Playback& playback) const;

    std::shared_ptr<const AnimatorController> controller;
    AnimatorParameters parameters;
    AnimatorPose pose;
    std::vector<LayerRuntime> layers;
    std::vector<Notice> notices;
    std::vector<StateCallbackEntry> stateCallbacks;
    std::set<std::string, std::less<>> warnedEvents, warnedStates;
    bool needsBind = true;
    bool poseSeen = true;
    bool drivesParameters = false;  // some clip of the controller has a parameter curve
};

}  // namespace kestrel::engine
