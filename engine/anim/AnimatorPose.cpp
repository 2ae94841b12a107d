/*
 * Mixes sampled clips into one offset per transform channel and one value per driven parameter,
 * then writes them out. After Bind, a frame runs BeginFrame, then BeginLayer, Accumulate and
 * EndLayer for each layer in order, then Apply. Accumulate gathers weighted sums for the current
 * layer only; EndLayer averages them and folds the result into the pose left by the layers below.
 * Bind sizes the arrays, so a changed controller needs a new Bind before the next frame.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>

#include "engine/anim/AnimatorParameters.h"

namespace kestrel::engine {

namespace {

Vector4 ToVector(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
// The neutral offset for position, rotation and scale, in channel order; a channel no layer
// touches keeps it and so leaves the transform at rest.
const Vector4 kIdentity[3] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 0}};
// Blend-tree weights sum to 1 give or take a rounding step.
constexpr float kFullCoverage = 1.f - 1e-6f;

void MarkAnimated(const AnimatorClipBinding& motion, std::vector<uint8_t>& masks) {
    // Channel 7 belongs to binding 2 and has remainder 1, so it sets bit value 2, the rotation bit
    // tested in Apply.
    for (int channel : motion.trackChannels) masks[channel / 3] |= uint8_t(1u << (channel % 3));
}

}  // namespace

void AnimatorPose::Bind(Transform* root, const AnimatorController* controller) {
    std::vector<Bound> previous = std::move(bound);
    bound.clear();
    size_t bindings = controller ? controller->bindingPaths.size() : 0;
    std::vector<uint8_t> masks(bindings, 0);
    if (controller) {
        for (const auto& layer : controller->layers)
            for (const auto& state : layer.states) {
                MarkAnimated(state.motion, masks);
                for (const auto& child : state.children) MarkAnimated(child.motion, masks);
            }
    }
    for (size_t b = 0; b < bindings; ++b) {
        Bound entry;
        const std::string& path = controller->bindingPaths[b];
        Transform* t = !root ? nullptr : path.empty() ? root : root->Find(path);
        if (t) {
            // The rest pose is read only the first time a transform is seen, because later its
            // values are already animated. With rest 1 and offset 0.5 the transform holds 1.5;
            // taking that as rest would make the next write 2.
            auto [it, fresh] = restPoses.try_emplace(t->InstanceId());
            if (fresh) it->second = {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
            entry.transform = t;
            entry.rest = it->second;
            entry.animated = masks[b];
        }
        // A path that was not found still gets an empty entry, so that bound[b] keeps matching the
        // channels from b * 3.
        bound.push_back(entry);
    }
    // Runs after the new list is complete, because it compares the old animated bits with the new
    // ones.
    RestoreUnanimated(previous);

    pose.assign(bindings * 3, Vector4(0.f));
    accumulated.assign(bindings * 3, Vector4(0.f));
    accumulatedWeight.assign(bindings * 3, 0.f);
    size_t parameterCount = controller ? controller->parameters.size() : 0;
    curveValue.assign(parameterCount, 0.f);
    curveAccumulated.assign(parameterCount, 0.f);
    curveWeight.assign(parameterCount, 0.f);
    curveDriven.assign(parameterCount, 0);
    // These hold indexes into the arrays just resized; left over from a larger controller, they
    // would send BeginLayer out of range.
    layerChannels.clear();
    layerCurves.clear();
}

void AnimatorPose::RestoreUnanimated(const std::vector<Bound>& previous) {
    for (const auto& old : previous) {
        Transform* t = old.transform.Get();
        if (!t || !old.animated) continue;
        uint8_t still = 0;
        for (const auto& now : bound)
            if (now.transform == t) still = now.animated;
        // With position and rotation animated before (3) and only position now (1), the result is
        // 2, so only rotation returns to rest.
        uint8_t dropped = old.animated & ~still;
        if (dropped & 1) t->SetLocalPosition(old.rest.position);
        if (dropped & 2) t->SetLocalRotation(old.rest.rotation);
        if (dropped & 4) t->SetLocalScale(old.rest.scale);
    }
}

void AnimatorPose::BeginFrame(const AnimatorParameters& parameters) {
    for (size_t c = 0; c < pose.size(); ++c) pose[c] = kIdentity[c % 3];
    // A parameter no clip drives this frame keeps its value.
    for (size_t p = 0; p < curveValue.size() && static_cast<int>(p) < parameters.Count(); ++p)
        curveValue[p] = parameters.Value(static_cast<int>(p));
    std::fill(curveDriven.begin(), curveDriven.end(), 0);
}

void AnimatorPose::BeginLayer() {
    for (int c : layerChannels) {
        accumulated[c] = Vector4(0.f);
        accumulatedWeight[c] = 0.f;
    }
    for (int p : layerCurves) {
        curveAccumulated[p] = 0.f;
        curveWeight[p] = 0.f;
    }
    layerChannels.clear();
    layerCurves.clear();
}

void AnimatorPose::Accumulate(const AnimatorClipBinding& motion, float localTime, float weight) {
    // Zero weights must stop here: they would list a channel whose total weight is 0, and EndLayer
    // divides by that total.
    if (!motion.clip || weight <= 0) return;
    const auto& tracks = motion.clip->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        int channel = motion.trackChannels[i];
        Vector4 value;
        if (tracks[i].property == AnimatedProperty::Rotation) {
            value = ToVector(AnimationClip::SampleRotation(tracks[i], localTime));
            // Same hemisphere as what is already summed, or the average flips.
            if (glm::dot(value, accumulated[channel]) < 0) value = -value;
        } else {
            value = Vector4(AnimationClip::Sample(tracks[i], localTime), 0.f);
        }
        // A total of 0 means this layer has not reached the channel yet. As added weights are
        // positive, each channel is listed once and EndLayer mixes it once.
        if (accumulatedWeight[channel] == 0.f) layerChannels.push_back(channel);
        accumulated[channel] += value * weight;
        accumulatedWeight[channel] += weight;
    }
    const auto& curves = motion.clip->curves;
    for (size_t i = 0; i < curves.size(); ++i) {
        int p = motion.curveParameters[i];
        if (p < 0) continue;
        if (curveWeight[p] == 0.f) layerCurves.push_back(p);
        curveAccumulated[p] += AnimationClip::Sample(curves[i], localTime) * weight;
        curveWeight[p] += weight;
    }
}

void AnimatorPose::EndLayer(AnimatorLayerBlending blending, float layerWeight) {
    for (int c : layerChannels) {
        float w = accumulatedWeight[c];
        // Dividing by the total weight keeps a faint clip's offset at full size, and coverage
        // alone decides how far the pose moves towards it. A total of 0.3 on a layer of weight 0.5
        // covers 0.15.
        float coverage = std::min(w, 1.f) * layerWeight;
        Vector4 mean = accumulated[c] / w;
        int property = static_cast<int>(c % 3);
        if (property == static_cast<int>(AnimatedProperty::Rotation)) {
            // A weighted mean of unit quaternions is generally shorter than 1, so it is normalized
            // before use as a rotation.
            Quaternion q = glm::normalize(ToQuaternion(mean));
            Quaternion below = ToQuaternion(pose[c]);
            bool additive = blending == AnimatorLayerBlending::Additive;
            // An additive layer takes its share of the turn starting from no rotation and then
            // multiplies it onto the pose below; an override layer turns from the pose below
            // towards the mean.
            Quaternion from = additive ? Quaternion(1, 0, 0, 0) : below;
            // At full coverage the slerp lands on `q` (on the side of `from`): skip its sines.
            Quaternion step =
                coverage >= kFullCoverage ? (glm::dot(from, q) < 0 ? -q : q) : math::Slerp(from, q, coverage);
            pose[c] = ToVector(glm::normalize(additive ? below * step : step));
        } else if (blending == AnimatorLayerBlending::Additive) {
            // Additive scale multiplies, so 1 is neutral: a mean of 1.2 at coverage 0.5 scales the
            // pose by 1.1.
            if (property == static_cast<int>(AnimatedProperty::Scale))
                pose[c] *= Vector4(1.f) + (mean - Vector4(1.f)) * coverage;
            else
                pose[c] += mean * coverage;
        } else {
            pose[c] += (mean - pose[c]) * coverage;
        }
    }
    // Curves ignore the blending mode: on additive layers too they move the value towards the
    // mean. The starting point is the parameter's own value from BeginFrame, or the result of a
    // lower layer.
    for (int p : layerCurves) {
        float w = curveWeight[p];
        float coverage = std::min(w, 1.f) * layerWeight;
        float mean = curveAccumulated[p] / w;
        curveValue[p] += (mean - curveValue[p]) * coverage;
        curveDriven[p] = 1;
    }
}

void AnimatorPose::Apply(AnimatorParameters& parameters) {
    for (size_t b = 0; b < bound.size(); ++b) {
        const Bound& entry = bound[b];
        if (!entry.animated) continue;
        Transform* t = entry.transform.Get();
        if (!t) continue;
        const Vector4* channel = &pose[b * 3];
        // Each write starts from the stored rest values, not from the transform's current ones, so
        // offsets do not pile up from frame to frame.
        if (entry.animated & 1) t->SetLocalPosition(entry.rest.position + Vector3(channel[0]));
        if (entry.animated & 2) t->SetLocalRotation(entry.rest.rotation * ToQuaternion(channel[1]));
        if (entry.animated & 4) t->SetLocalScale(entry.rest.scale * Vector3(channel[2]));
    }
    for (size_t p = 0; p < curveDriven.size() && static_cast<int>(p) < parameters.Count(); ++p)
        if (curveDriven[p]) parameters.SetValue(static_cast<int>(p), curveValue[p]);
}

}  // namespace kestrel::engine
