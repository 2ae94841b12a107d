#pragma once
// What an Animator's layers produce each frame: offsets from the rest pose of every bound
// transform channel, and the values of clip-driven parameters. Layers are mixed in order
// (override blends by weight, additive adds) and the result is written to the transforms.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {

class AnimatorParameters;

class AnimatorPose {
public:
    // Finds the controller's paths under `root`. Channels that were animated before and are not
    // any more go back to rest; rest poses are remembered across controllers.
    void Bind(Transform* root, const AnimatorController* controller);

    void BeginFrame(const AnimatorParameters& parameters);
    void BeginLayer();
    void Accumulate(const AnimatorClipBinding& motion, float localTime, float weight);
    void EndLayer(AnimatorLayerBlending blending, float layerWeight);
    // Writes the transforms and the clip-driven parameters.
    void Apply(AnimatorParameters& parameters);

private:
    struct RestPose {
        Vector3 position{0.f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.f};
    };
    struct Bound {
        Ref<Transform> transform;
        RestPose rest;
        uint8_t animated = 0;  // bit per AnimatedProperty
    };
    void RestoreUnanimated(const std::vector<Bound>& previous);

    std::vector<Bound> bound;
    std::unordered_map<uint64_t, RestPose> restPoses;  // by transform instance id
    // Per channel (binding * 3 + property): position / scale in xyz, rotation as a quaternion.
    std::vector<Vector4> pose, accumulated;
    std::vector<float> accumulatedWeight;
    // Per parameter.
    std::vector<float> curveValue, curveAccumulated, curveWeight;
    std::vector<uint8_t> curveDriven;
    // Channels and parameters the current layer's clips reached: a layer resets and mixes only
    // those (most layers move a few transforms, many play nothing most of the time).
    std::vector<int> layerChannels, layerCurves;
};

}  // namespace kestrel::engine
