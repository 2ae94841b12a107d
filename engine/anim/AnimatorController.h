#pragma once
// The state machine of an Animator as data: parameters, layers with states and transitions.
// Loaded from "content/anim/<name>.json" (AnimationContentLoader) and shared by every Animator
// that uses it; Animators keep their own playing state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace kestrel::engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorLayerBlending { Override, Additive };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints: exact whole numbers
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized
    float duration = 0;                // seconds
    float offset = 0;                  // normalized start time of the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A clip as used by one controller: where its tracks and curves land.
struct AnimatorClipBinding {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> trackChannels;    // per track: binding * 3 + property
    std::vector<int> curveParameters;  // per curve: parameter index, -1 when the controller lacks it
};

struct AnimatorBlendChild {
    AnimatorClipBinding motion;
    float threshold = 0;    // 1D
    Vector2 position{0.f};  // 2D
};

struct AnimatorState {
    std::string name;
    std::string fullPath;  // "Layer.State"
    uint32_t nameHash = 0;
    uint32_t fullPathHash = 0;
    AnimatorClipBinding motion;  // no clip: an empty state, or a blend tree
    int blendParameterX = -1;    // blend tree when >= 0
    int blendParameterY = -1;    // 2D blend tree when >= 0
    std::vector<AnimatorBlendChild> children;
    float speed = 1;
    int speedParameter = -1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;

    bool IsBlendTree() const { return blendParameterX >= 0; }
    // Clip seconds of one normalized unit (weighted over the children of a blend tree).
    float Length(const std::vector<float>& childWeights) const;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Transform paths the clips animate; a channel is binding * 3 + AnimatedProperty.
    std::vector<std::string> bindingPaths;

    int FindParameter(std::string_view parameterName) const;
    int FindParameterByHash(int hash) const;
    int FindLayer(std::string_view layerName) const;
    // "Layer.State" or a bare state name (first layer that has it when `layer` < 0).
    // Returns false when nothing matches.
    bool ResolveState(std::string_view state, int layer, int& outLayer, int& outState) const;

    // Fills the lookup tables and clip bindings; called once after the data is in place.
    void Build();

    static uint32_t StringToHash(std::string_view text);

private:
    int BindingOf(const std::string& path);
    void BindClip(AnimatorClipBinding& binding);
    // Looked up by string_view without building a string (parameters are set by name every frame).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex;
    std::unordered_map<int, int> parameterByHash;
};

}  // namespace kestrel::engine
