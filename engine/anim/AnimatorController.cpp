/*
 * Turns the state machine data into index tables and answers name lookups against them. Build maps
 * parameter names and hashes to indexes, fills in state paths and hashes, and numbers the
 * transform paths the clips move, so playback can work with integers. Index lookups give -1 on a
 * miss, and ResolveState gives false. Parameters, layers and clips must be in place before Build,
 * because its tables hold positions in those lists and do not follow later edits.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace kestrel::engine {

float AnimatorState::Length(const std::vector<float>& childWeights) const {
    if (!IsBlendTree()) return motion.clip ? motion.clip->duration : 0.f;
    float length = 0;
    // Weights are used as given, not divided by their sum: 0.25 of a 1 s clip and 0.75 of a 2 s
    // clip give 1.75 s. Children beyond the end of the weight list add nothing.
    for (size_t i = 0; i < children.size() && i < childWeights.size(); ++i)
        length += childWeights[i] * children[i].motion.clip->duration;
    return length;
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    auto it = parameterIndex.find(parameterName);
    return it == parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindParameterByHash(int hash) const {
    auto it = parameterByHash.find(hash);
    return it == parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::ResolveState(std::string_view state, int layer, int& outLayer, int& outState) const {
    // Layer names may contain spaces and state names dots, so try each layer name as the prefix.
    for (size_t l = 0; l < layers.size(); ++l) {
        const std::string& ln = layers[l].name;
        if (state.size() > ln.size() && state.compare(0, ln.size(), ln) == 0 && state[ln.size()] == '.') {
            // A prefix that names a layer other than the requested one is passed over; the whole
            // text can still match as a bare name below.
            if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
            // With layers "Base" and "Base.Upper", the text "Base.Upper.Fire" is tried as
            // "Upper.Fire" in the first and as "Fire" in the second.
            int s = layers[l].FindState(state.substr(ln.size() + 1));
            if (s >= 0) {
                outLayer = static_cast<int>(l);
                outState = s;
                return true;
            }
        }
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
        int s = layers[l].FindState(state);
        if (s >= 0) {
            outLayer = static_cast<int>(l);
            outState = s;
            return true;
        }
    }
    return false;
}

uint32_t AnimatorController::StringToHash(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

int AnimatorController::BindingOf(const std::string& path) {
    auto it = std::find(bindingPaths.begin(), bindingPaths.end(), path);
    if (it != bindingPaths.end()) return static_cast<int>(it - bindingPaths.begin());
    bindingPaths.push_back(path);
    return static_cast<int>(bindingPaths.size()) - 1;
}

void AnimatorController::BindClip(AnimatorClipBinding& binding) {
    binding.trackChannels.clear();
    binding.curveParameters.clear();
    if (!binding.clip) return;
    // Entries stay parallel to the clip's tracks, since AnimatorPose reads them by track position.
    // Binding 2 with property value 1 gives channel 7.
    for (const auto& track : binding.clip->tracks)
        binding.trackChannels.push_back(BindingOf(track.path) * 3 + static_cast<int>(track.property));
    for (const auto& curve : binding.clip->curves)
        binding.curveParameters.push_back(FindParameter(curve.parameter));
}

// The parameter tables are filled before the clips are bound because BindClip looks up curve
// targets in them.
void AnimatorController::Build() {
    parameterIndex.clear();
    parameterByHash.clear();
    for (size_t i = 0; i < parameters.size(); ++i) {
        // emplace keeps an existing entry, so of two parameters with the same name the earlier one
        // is found.
        parameterIndex.emplace(parameters[i].name, static_cast<int>(i));
        parameterByHash.emplace(static_cast<int>(StringToHash(parameters[i].name)), static_cast<int>(i));
    }
    bindingPaths.clear();
    for (auto& layer : layers) {
        for (auto& state : layer.states) {
            state.fullPath = layer.name + "." + state.name;
            state.nameHash = StringToHash(state.name);
            state.fullPathHash = StringToHash(state.fullPath);
            BindClip(state.motion);
            for (auto& child : state.children) BindClip(child.motion);
        }
    }
}

}  // namespace kestrel::engine
