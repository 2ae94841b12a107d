/*
 * Runs the state machines of a layered animation controller and turns them into a pose, parameter
 * values, events and state callbacks. Evaluate drives a frame: it binds the pose after a
 * controller change, advances each layer and lets it take a transition, blends the layers, and
 * only then delivers what was queued. The layers share one set of parameters, so a trigger used up
 * by a lower layer is gone for the higher ones. Play and the fades change the playback at once but
 * only queue their notices. Times inside a state are normalized: 1 is one pass, and loops count on
 * past it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kestrel::engine {

namespace {

// A frame never spans more passes than this (a guard against zero-length loops).
constexpr int kMaxPassesPerFrame = 1000;

}  // namespace

// ---- controller ----

void Animator::SetController(std::shared_ptr<const AnimatorController> next) {
    // Setting the controller already in use leaves its running states alone. Otherwise layers are
    // matched by name; a matched layer keeps its weight and, if the new layer has a state of the
    // same name, its playback too.
    if (next == controller) return;
    std::shared_ptr<const AnimatorController> previous = std::move(controller);
    std::vector<LayerRuntime> previousLayers = std::move(layers);
    controller = std::move(next);
    parameters.Adopt(controller.get());
    layers.clear();
    // The pose still holds the binding of the old controller; Evaluate binds again before it uses
    // the pose.
    needsBind = true;
    if (!controller) return;

    for (size_t l = 0; l < controller->layers.size(); ++l) {
        const AnimatorLayer& layer = controller->layers[l];
        LayerRuntime runtime;
        runtime.weight = layer.defaultWeight;
        runtime.current.state = layer.defaultState;
        int old = previous ? previous->FindLayer(layer.name) : -1;
        if (old >= 0 && static_cast<size_t>(old) < previousLayers.size()) {
            const LayerRuntime& was = previousLayers[old];
            // In mid-fade the incoming state is the one carried over; the fade itself is dropped.
            const Playback& playing = was.inTransition ? was.next : was.current;
            runtime.weight = was.weight;
            int same =
                playing.state >= 0 ? layer.FindState(previous->layers[old].states[playing.state].name) : -1;
            if (same >= 0) {
                runtime.current = playing;
                runtime.current.state = same;
                // The new tree may have other children, so the old weights must not be used;
                // Advance works out new ones.
                runtime.current.childWeights.clear();
            } else if (!stateCallbacks.empty()) {
                if (playing.state >= 0) {
                    // Queued by hand because Notify would look the index up in the new controller,
                    // where it can mean another state.
                    notices.push_back({NoticeKind::Exit,
                                       static_cast<int>(l),
                                       previous->layers[old].states[playing.state].name,
                                       0,
                                       {}});
                }
                Notify(NoticeKind::Enter, static_cast<int>(l), runtime.current.state);
            }
        } else {
            Notify(NoticeKind::Enter, static_cast<int>(l), runtime.current.state);
        }
        layers.push_back(std::move(runtime));
    }
}

// ---- playing ----

bool Animator::Resolve(std::string_view state, int layer, int& outLayer, int& outState) {
    if (controller && controller->ResolveState(state, layer, outLayer, outState)) return true;
    std::string key = std::to_string(layer) + ":" + std::string(state);
    if (warnedStates.insert(key).second) {
        LogWarning("Animator on \"" + GetGameObject()->Name() + "\": no state \"" + std::string(state) +
                   "\"" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
    }
    return false;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!Resolve(state, layer, l, s)) return false;
    PlayInLayer(l, s, normalizedTime);
    return true;
}

bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float offset) {
    int l = 0, s = 0;
    if (!Resolve(state, layer, l, s)) return false;
    FadeInLayer(l, s, seconds, offset);
    return true;
}

void Animator::PlayInLayer(int layer, int state, float normalizedTime) {
    LayerRuntime& rt = layers[layer];
    // Both states of a running fade have been entered, so both must be left.
    if (rt.inTransition) Notify(NoticeKind::Exit, layer, rt.next.state);
    Notify(NoticeKind::Exit, layer, rt.current.state);
    rt.inTransition = false;
    // Previous and current time start equal, and the playback is marked fresh so that Advance can
    // raise an event exactly on the start point.
    rt.current = Playback{state, normalizedTime, normalizedTime, true, {}};
    Notify(NoticeKind::Enter, layer, state);
}

void Animator::FadeInLayer(int layer, int state, float seconds, float offset) {
    // AccumulateLayer divides by the fade's duration, so zero or less becomes an immediate switch.
    // The offset is a normalized time, unlike the seconds beside it.
    if (seconds <= 0) {
        PlayInLayer(layer, state, offset);
        return;
    }
    LayerRuntime& rt = layers[layer];
    if (rt.inTransition) {
        // The fade that was running is cut: its target becomes the state fading out.
        Notify(NoticeKind::Exit, layer, rt.current.state);
        rt.current = std::move(rt.next);
    }
    rt.next = Playback{state, offset, offset, true, {}};
    rt.inTransition = true;
    rt.transitionElapsed = 0;
    rt.transitionDuration = seconds;
    Notify(NoticeKind::Enter, layer, state);
}

// ---- layers ----

int Animator::LayerCount() const {
    return static_cast<int>(layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller ? controller->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return {};
    return controller->layers[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // Layer 0 is the base and counts in full whatever weight was stored for it; AccumulateLayer
    // does the same.
    return layer == 0 ? 1.f : layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) return;
    layers[layer].weight = math::Clamp01(weight);
}

bool Animator::HasState(int layer, std::string_view state) const {
    int l = 0, s = 0;
    return controller && controller->ResolveState(state, layer, l, s);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& playback) const {
    AnimatorStateInfo info;
    if (!controller || playback.state < 0) return info;
    const AnimatorState& state = controller->layers[layer].states[playback.state];
    info.name = state.name;
    info.fullPath = state.fullPath;
    info.nameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.normalizedTime = playback.normalizedTime;
    // Computed from the parameters as they are now, not taken from the playback, so a blend tree's
    // length can differ from the one Advance last used.
    std::vector<float> weights;
    ComputeChildWeights(state, weights);
    info.length = state.Length(weights);
    info.speed = state.speed;
    info.loop = state.loop;
    info.valid = true;
    return info;
}

// During a fade this is the state fading out; GetNextStateInfo has the incoming one.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, layers[layer].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers[layer].inTransition) return {};
    return InfoOf(layer, layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[layer].inTransition;
}

// ---- parameters ----

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    return parameters.Find(name, type);
}
int Animator::ParameterIndex(int id, AnimatorParameterType type) const {
    return parameters.FindByHash(id, type);
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// All parameter types are stored as floats, and the undamped setters end here. A negative index
// drops the write, just as the getters answer zero or false for it.
void Animator::WriteFloat(int index, float value) {
    if (index >= 0) parameters.SetValue(index, value);
}
void Animator::WriteDamped(int index, float value, float dampTime, float deltaTime) {
    if (index >= 0) parameters.Damp(index, value, dampTime, deltaTime);
}

void Animator::SetFloat(std::string_view name, float value) {
    WriteFloat(ParameterIndex(name, AnimatorParameterType::Float), value);
}
void Animator::SetFloat(int id, float value) {
    WriteFloat(ParameterIndex(id, AnimatorParameterType::Float), value);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    WriteDamped(ParameterIndex(name, AnimatorParameterType::Float), value, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    WriteDamped(ParameterIndex(id, AnimatorParameterType::Float), value, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters.Value(i) : 0.f;
}
float Animator::GetFloat(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Float);
    return i >= 0 ? parameters.Value(i) : 0.f;
}

void Animator::SetBool(std::string_view name, bool value) {
    WriteFloat(ParameterIndex(name, AnimatorParameterType::Bool), value ? 1.f : 0.f);
}
void Animator::SetBool(int id, bool value) {
    WriteFloat(ParameterIndex(id, AnimatorParameterType::Bool), value ? 1.f : 0.f);
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters.Value(i) != 0;
}
bool Animator::GetBool(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Bool);
    return i >= 0 && parameters.Value(i) != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    WriteFloat(ParameterIndex(name, AnimatorParameterType::Int), static_cast<float>(value));
}
void Animator::SetInteger(int id, int value) {
    WriteFloat(ParameterIndex(id, AnimatorParameterType::Int), static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(std::lround(parameters.Value(i))) : 0;
}
int Animator::GetInteger(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(std::lround(parameters.Value(i))) : 0;
}

// A trigger is a 1 that stays until a transition testing it is taken or ResetTrigger clears it, so
// one set early can still start a transition in a later frame.
void Animator::SetTrigger(std::string_view name) {
    WriteFloat(ParameterIndex(name, AnimatorParameterType::Trigger), 1.f);
}
void Animator::SetTrigger(int id) {
    WriteFloat(ParameterIndex(id, AnimatorParameterType::Trigger), 1.f);
}
void Animator::ResetTrigger(std::string_view name) {
    WriteFloat(ParameterIndex(name, AnimatorParameterType::Trigger), 0.f);
}
void Animator::ResetTrigger(int id) {
    WriteFloat(ParameterIndex(id, AnimatorParameterType::Trigger), 0.f);
}

// ---- state callbacks ----

void Animator::OnStateEnter(int layer, std::string state, StateCallback callback) {
    stateCallbacks.push_back({true, layer, std::move(state), std::move(callback)});
}
void Animator::OnStateExit(int layer, std::string state, StateCallback callback) {
    stateCallbacks.push_back({false, layer, std::move(state), std::move(callback)});
}

void Animator::Notify(NoticeKind kind, int layer, int state) {
    // With no callbacks registered the notice is dropped, so a callback must be registered before
    // the change it should hear of.
    if (stateCallbacks.empty() || !controller || state < 0) return;
    notices.push_back({kind, layer, controller->layers[layer].states[state].name, 0, {}});
}

// ---- evaluation ----

void Animator::ComputeChildWeights(const AnimatorState& state, std::vector<float>& weights) const {
    weights.assign(state.children.size(), 0.f);
    if (!state.IsBlendTree() || state.children.empty()) return;
    float x = parameters.Value(state.blendParameterX);
    if (state.blendParameterY < 0) {
        // 1D: children sorted by threshold; the two around x share the weight.
        const auto& c = state.children;
        if (x <= c.front().threshold) {
            weights.front() = 1;
            return;
        }
        if (x >= c.back().threshold) {
            weights.back() = 1;
            return;
        }
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            if (x <= c[i + 1].threshold) {
                // With thresholds 0, 2 and 6 and x = 3, the pair is 2 and 6: u = (3 - 2) / 4 =
                // 0.25, so the weights are 0, 0.75 and 0.25.
                float span = c[i + 1].threshold - c[i].threshold;
                float u = span > 0 ? (x - c[i].threshold) / span : 0.f;
                weights[i] = 1 - u;
                weights[i + 1] = u;
                return;
            }
        }
        return;
    }
    // 2D: inverse squared distance, exact on a child's own position.
    Vector2 p(x, parameters.Value(state.blendParameterY));
    float total = 0;
    for (size_t i = 0; i < state.children.size(); ++i) {
        Vector2 d = p - state.children[i].position;
        float d2 = glm::dot(d, d);
        if (d2 < 1e-8f) {
            // Earlier children may already hold raw weights, which must not add to this one.
            std::fill(weights.begin(), weights.end(), 0.f);
            weights[i] = 1;
            return;
        }
        weights[i] = 1.f / d2;
        total += weights[i];
    }
    // For children at (0,0) and (1,0) and p = (0.25,0) the raw weights are 16 and 1.78, which
    // become 0.9 and 0.1.
    for (float& w : weights) w /= total;
}

void Animator::Advance(const AnimatorState& state, Playback& playback, float deltaTime, int layer,
                       bool fireEvents) {
    // The length below depends on these weights, so they must be brought up to date first.
    ComputeChildWeights(state, playback.childWeights);
    float length = state.Length(playback.childWeights);
    float rate =
        state.speed * speed * (state.speedParameter >= 0 ? parameters.Value(state.speedParameter) : 1.f);
    // A negative speed holds the state still instead of playing it backwards, which CollectEvents
    // could not handle: it looks for events from the old time up to the new one.
    rate = std::max(rate, 0.f);
    float from = playback.normalizedTime;
    playback.previousNormalizedTime = from;
    // With a length of 2 s, a rate of 1.5 and a frame of 0.1 s the time grows by 0.075. A state
    // without length counts as finished at once, so an exit time of up to 1 can still be reached.
    playback.normalizedTime = length > 0 ? from + deltaTime * rate / length : std::max(from, 1.f);
    if (fireEvents) {
        const AnimatorClipBinding* motion = &state.motion;
        if (state.IsBlendTree()) {
            // A blend tree raises the events of its strongest child only.
            auto strongest = std::max_element(playback.childWeights.begin(), playback.childWeights.end());
            motion = strongest == playback.childWeights.end()
                         ? nullptr
                         : &state.children[strongest - playback.childWeights.begin()].motion;
        }
        if (motion && motion->clip) {
            float d = motion->clip->duration;
            CollectEvents(*motion, state.loop, from * d, playback.normalizedTime * d, playback.fresh, layer);
        }
    }
    // From now on the start of a step is excluded, since the step before has covered it.
    playback.fresh = false;
}

void Animator::CollectEvents(const AnimatorClipBinding& motion, bool loop, float from, float to,
                             bool includeStart, int layer) {
    const AnimationClip& clip = *motion.clip;
    if (clip.events.empty()) return;
    float d = clip.duration;
    auto fire = [&](const AnimationEvent& e, float at) {
        // With steps 0 to 0.1 and 0.1 to 0.2, an event at 0.1 fires in the first only. A fresh
        // playback includes its start, or an event at time 0 would be missed.
        if ((includeStart ? at >= from : at > from) && at <= to)
            notices.push_back({NoticeKind::Event, layer, e.function, e.intArgument, clip.name});
    };
    if (!loop || d <= 0) {
        // Normalized time keeps growing after a one-shot clip ends. Clamping both ends to the
        // duration leaves an empty step from then on, so an event on the last instant does not
        // repeat.
        if (d > 0) to = std::min(to, d);
        if (d > 0) from = std::min(from, d);
        for (const auto& e : clip.events) fire(e, e.time);
        return;
    }
    // Each pass shifts the event times by one duration. With d = 0.5 and a step from 0.4 to 0.6,
    // passes 0 and 1 are tried, and an event at 0.05 fires as 0.55 in pass 1.
    int first = static_cast<int>(std::floor(from / d));
    int last = std::min(static_cast<int>(std::floor(to / d)), first + kMaxPassesPerFrame);
    for (int pass = first; pass <= last; ++pass)
        for (const auto& e : clip.events) fire(e, static_cast<float>(pass) * d + e.time);
}

bool Animator::TransitionReady(const AnimatorTransition& t, const Playback& playback,
                               const AnimatorState& state) const {
    for (const auto& c : t.conditions)
        if (!parameters.ConditionHolds(c)) return false;
    if (!t.hasExitTime) return true;
    float now = playback.normalizedTime;
    // From 1 upwards the exit time is compared with the total time, so on a loop 2.5 means two and
    // a half passes from time 0.
    if (!state.loop || t.exitTime >= 1) return now >= t.exitTime;
    // A looping state leaves at the exit point of the pass it reaches.
    float before = playback.previousNormalizedTime;
    // With an exit time of 0.75, a step from 1.7 to 1.8 reaches 1.75 and leaves. A step from 1.9
    // to 2.1 starts after that point and must wait for 2.75.
    float target = std::floor(before) + t.exitTime;
    if (target < before) target += 1;
    return now >= target;
}

bool Animator::TryTransitions(int layer) {
    LayerRuntime& rt = layers[layer];
    const AnimatorLayer& data = controller->layers[layer];
    const AnimatorState& state = data.states[rt.current.state];
    auto take = [&](const AnimatorTransition& t) {
        // Uses up just the triggers this transition tests; left set, they could start another one
        // later.
        for (const auto& c : t.conditions)
            if (parameters.Type(c.parameter) == AnimatorParameterType::Trigger)
                parameters.SetValue(c.parameter, 0);
        FadeInLayer(layer, t.destination, t.duration, t.offset);
    };
    // Any-state transitions go before the state's own, and in each list the first ready one wins.
    // Their exit time is measured on the state being left.
    for (const auto& t : data.anyStateTransitions) {
        if (t.destination == rt.current.state && !t.canTransitionToSelf) continue;
        if (TransitionReady(t, rt.current, state)) {
            take(t);
            return true;
        }
    }
    for (const auto& t : state.transitions) {
        if (TransitionReady(t, rt.current, state)) {
            take(t);
            return true;
        }
    }
    return false;
}

void Animator::UpdateLayer(int layer, float deltaTime) {
    LayerRuntime& rt = layers[layer];
    const AnimatorLayer& data = controller->layers[layer];
    if (rt.current.state < 0 || rt.current.state >= static_cast<int>(data.states.size())) return;
    if (rt.inTransition) {
        // Both states keep moving during a fade, but only the incoming one raises events.
        Advance(data.states[rt.current.state], rt.current, deltaTime, layer, false);
        Advance(data.states[rt.next.state], rt.next, deltaTime, layer, true);
        rt.transitionElapsed += deltaTime;
        // Transitions are not tested until the fade is over, so a trigger set meanwhile waits;
        // Play and CrossFadeInFixedTime can still cut the fade short.
        if (rt.transitionElapsed < rt.transitionDuration) return;
        Notify(NoticeKind::Exit, layer, rt.current.state);
        rt.current = std::move(rt.next);
        rt.inTransition = false;
    } else {
        Advance(data.states[rt.current.state], rt.current, deltaTime, layer, true);
    }
    TryTransitions(layer);
}

void Animator::AccumulatePlayback(const Playback& playback, const AnimatorLayer& layer, float weight) {
    if (playback.state < 0 || weight <= 0) return;
    const AnimatorState& state = layer.states[playback.state];
    if (!state.IsBlendTree()) {
        if (state.motion.clip) {
            const AnimationClip& clip = *state.motion.clip;
            pose.Accumulate(state.motion, clip.LocalTime(playback.normalizedTime * clip.duration, state.loop),
                            weight);
        }
        return;
    }
    std::vector<float> scratch;
    const std::vector<float>* weights = &playback.childWeights;
    // A playback that TryTransitions started in this frame has not been through Advance, so its
    // weights are still empty and are worked out here.
    if (weights->size() != state.children.size()) {
        ComputeChildWeights(state, scratch);
        weights = &scratch;
    }
    for (size_t i = 0; i < state.children.size(); ++i) {
        const AnimatorClipBinding& motion = state.children[i].motion;
        const AnimationClip& clip = *motion.clip;
        pose.Accumulate(motion, clip.LocalTime(playback.normalizedTime * clip.duration, state.loop),
                        weight * (*weights)[i]);
    }
}

void Animator::AccumulateLayer(int layer) {
    const LayerRuntime& rt = layers[layer];
    const AnimatorLayer& data = controller->layers[layer];
    float weight = layer == 0 ? 1.f : rt.weight;
    // A layer without weight adds nothing to the pose, but UpdateLayer has still advanced it and
    // queued its events.
    if (weight <= 0) return;
    pose.BeginLayer();
    if (rt.inTransition) {
        // At 0.05 s into a 0.2 s fade, t is 0.25: the old state counts 0.75 and the new one 0.25.
        // The duration is above zero, as FadeInLayer starts no other fade.
        float t = math::Clamp01(rt.transitionElapsed / rt.transitionDuration);
        AccumulatePlayback(rt.current, data, 1 - t);
        AccumulatePlayback(rt.next, data, t);
    } else {
        AccumulatePlayback(rt.current, data, 1);
    }
    pose.EndLayer(data.blending, weight);
}

namespace {

bool DrivesParameters(const AnimatorController& controller) {
    auto drives = [](const AnimatorClipBinding& motion) {
        return std::any_of(motion.curveParameters.begin(), motion.curveParameters.end(),
                           [](int p) { return p >= 0; });
    };
    for (const AnimatorLayer& layer : controller.layers)
        for (const AnimatorState& state : layer.states) {
            if (drives(state.motion)) return true;
            for (const AnimatorBlendChild& child : state.children)
                if (drives(child.motion)) return true;
        }
    return false;
}

}  // namespace

void Animator::Evaluate(float deltaTime) {
    if (controller) {
        // Done here and not in SetController, so child objects added between the two can still be
        // bound.
        if (needsBind) {
            pose.Bind(GetTransform(), controller.get());
            drivesParameters = DrivesParameters(*controller);
            needsBind = false;
        }
        for (int l = 0; l < LayerCount(); ++l) UpdateLayer(l, deltaTime);
    }
    // An unseen pose is not built, though states and events go on. Curves that drive parameters
    // need this work even then, since transitions may test those values.
    if (controller && (poseSeen || drivesParameters)) {
        pose.BeginFrame(parameters);
        for (int l = 0; l < LayerCount(); ++l) AccumulateLayer(l);
        pose.Apply(parameters);
    }
    // Must stay last: receivers may change the controller or destroy this Animator, so no layer
    // may be in use by then.
    Dispatch();
}

// ---- delivery ----

void Animator::Dispatch() {
    if (notices.empty()) return;
    std::vector<Notice> batch;
    // Notices that a receiver causes, by calling Play for instance, land in the emptied list and
    // wait for the next Dispatch, so the batch does not change under the loop.
    batch.swap(notices);
    Ref<Animator> self(this);
    for (const Notice& n : batch) {
        if (!self) return;  // a receiver destroyed us
        if (n.kind == NoticeKind::Event) {
            DeliverEvent(n);
            continue;
        }
        bool enter = n.kind == NoticeKind::Enter;
        // Index loop: a callback may register more.
        for (size_t i = 0; i < stateCallbacks.size() && self; ++i) {
            const StateCallbackEntry& e = stateCallbacks[i];
            if (e.enter == enter && e.layer == n.layer && e.state == n.name) {
                // Copied because a callback that registers another can make the vector move its
                // entries, including the one being run.
                StateCallback cb = e.callback;
                cb();
            }
        }
    }
}

void Animator::DeliverEvent(const Notice& n) {
    bool handled = false;
    // Each receiver gets the event, even after one has handled it, because the call stands on the
    // left of the ||.
    for (IAnimationEventReceiver* receiver : GetGameObject()->GetComponents<IAnimationEventReceiver>())
        handled = receiver->OnAnimationEvent(n.name, n.intArgument) || handled;
    // Warns once for a function name, whatever the clip, so the message names just the first clip
    // that found no receiver.
    if (!handled && warnedEvents.insert(n.name).second) {
        LogWarning("animation event \"" + n.name + "\" of clip \"" + n.clip + "\" on \"" +
                   GetGameObject()->Name() + "\" has no receiver");
    }
}

// ---- lifecycle ----

void Animator::OnEnable() {
    AnimatorSystem::Of(Engine::Get()).Register(this);
}

void Animator::OnDisable() {
    if (auto* system = AnimatorSystem::Find()) system->Unregister(this);
}

}  // namespace kestrel::engine
