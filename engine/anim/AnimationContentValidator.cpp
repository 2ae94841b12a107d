/*
 * Loads each clip and controller the loader finds in a folder and collects readable error strings
 * instead of stopping at the first fault. Clips go first, checked against the rig's known track
 * paths and event functions. Controllers then get an exit-time check, plus a stricter contract
 * chosen by the prefix of their file name. The arms names are gathered before that second pass,
 * because third-person controllers must hold an aim pose for each of them. The checks only append
 * to one shared error vector, and its growth decides the result.
 */
#include "engine/anim/AnimationContentValidator.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/anim/AnimationRigs.h"

namespace kestrel::engine {

namespace {

// Arms controllers are named with this 12-character prefix; the rest names the aim pose
// ("Upper body.A_TP_CH_" + rest + "_Aim_Pose").
constexpr std::string_view kArmsPrefix = "AC_FP_Arms__";
// Matched only at the start of a controller's name, where it selects CheckThirdPerson.
constexpr std::string_view kThirdPersonPrefix = "AC_TP_";

constexpr std::string_view kArmsLayers[] = {"Layer Overlay", "Layer Holster", "Layer Actions",
                                            "Layer Actions Arm Left", "Layer Actions Arm Right"};
// Looked up without a layer name, so a state passes wherever ResolveState finds it. States that
// must sit in a given layer belong in kArmsEvents.
constexpr std::string_view kArmsStates[] = {"Fire",          "Fire Empty",   "Inspect",
                                            "Reload",        "Reload Empty", "Reload Open",
                                            "Grenade Throw", "Knife Attack", "Unholster"};
constexpr std::string_view kArmsFloats[] = {"Leaning Forward",
                                            "Movement",
                                            "Turning",
                                            "Horizontal",
                                            "Vertical",
                                            "Aiming",
                                            "Play Rate Locomotion",
                                            "Play Rate Locomotion Forward",
                                            "Play Rate Locomotion Sideways",
                                            "Play Rate Locomotion Backwards",
                                            "Aiming Speed Multiplier",
                                            "Alpha Action Offset"};
constexpr std::string_view kArmsBools[] = {"Aim",       "Running",     "Crouching",
                                           "Reloading", "Bolt Action", "Holstered"};

// Events the character waits for, with the latest time the timeline allows.
struct RequiredEvent {
    // The table below fills these by position, so reordering the three names would compile and
    // silently check the wrong things.
    std::string_view layer, state, function;
    float latest;
};
// A row also makes its state mandatory: "Holster", "Reload Insert", "Reload Close" and "Bolt
// Action" are required here and not in kArmsStates. Times are seconds into the clip, and an event
// exactly at the limit passes.
constexpr RequiredEvent kArmsEvents[] = {
    {"Layer Holster", "Holster", "AnimationEndedHolster", 0.3f},
    {"Layer Holster", "Unholster", "AnimationEndedHolster", 0.4f},
    {"Layer Actions", "Reload", "FillAmmunition", 4.5f},
    {"Layer Actions", "Reload", "AnimationEndedReload", 4.5f},
    {"Layer Actions", "Reload Empty", "FillAmmunition", 4.5f},
    {"Layer Actions", "Reload Empty", "AnimationEndedReload", 4.5f},
    {"Layer Actions", "Reload Insert", "FillAmmunition", 4.5f},
    {"Layer Actions", "Reload Close", "AnimationEndedReload", 4.5f},
    {"Layer Actions", "Inspect", "AnimationEndedInspect", 2.f},
    {"Layer Actions", "Bolt Action", "AnimationEndedBolt", 0.9f},
    {"Layer Actions Arm Left", "Grenade Throw", "Grenade", 0.6f},
    {"Layer Actions Arm Left", "Grenade Throw", "AnimationEndedGrenadeThrow", 1.2f},
    {"Layer Actions Arm Right", "Knife Attack", "AnimationEndedMelee", 0.6f},
};

constexpr std::string_view kBotFireStates[] = {"A_TP_CH_Handgun_Fire", "A_TP_CH_AR_Fire",
                                               "A_TP_CH_SMG_01_Fire", "A_TP_CH_Sniper_03_Fire"};

// Exact, case-sensitive linear search; takes built-in arrays as well as containers, since it goes
// through std::begin and std::end.
template <class List>
bool Contains(const List& list, std::string_view v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

void CheckClip(const AnimationClip& clip, std::vector<std::string>& errors) {
    for (const auto& track : clip.tracks)
        if (!Contains(rig::kAllPaths, track.path))
            errors.push_back("clip \"" + clip.name + "\": track path \"" + track.path +
                             "\" is not a rig path");
    for (const auto& event : clip.events)
        if (!Contains(rig::kEventFunctions, event.function))
            errors.push_back("clip \"" + clip.name + "\": unknown event function \"" + event.function + "\"");
}

// An event after the point where the state always leaves never fires.
void CheckExitTimes(const AnimatorController& c, std::vector<std::string>& errors) {
    for (const auto& layer : c.layers)
        for (const auto& state : layer.states) {
            // Without a clip there are no events to lose, and a looping state is not held to this
            // rule.
            if (!state.motion.clip || state.loop) continue;
            for (const auto& t : state.transitions) {
                // A transition with conditions may not fire at its exit time, so only an
                // unconditional one proves that later events are lost.
                if (!t.hasExitTime || !t.conditions.empty()) continue;
                // Exit time is a fraction of the clip's length: 0.9 on a 2 s clip leaves at 1.8 s,
                // so an event at 1.9 s is reported. The small tolerance below keeps rounding from
                // flagging an event placed right on the exit.
                float leaves = t.exitTime * state.motion.clip->duration;
                for (const auto& e : state.motion.clip->events)
                    if (e.time > leaves + 1e-4f)
                        errors.push_back(c.name + ": \"" + state.fullPath + "\" leaves at " +
                                         std::to_string(leaves) + " s, before its event \"" + e.function +
                                         "\" at " + std::to_string(e.time) + " s");
            }
        }
}

void CheckArms(const AnimatorController& c, std::vector<std::string>& errors) {
    auto fault = [&](const std::string& what) { errors.push_back(c.name + ": " + what); };
    for (auto layer : kArmsLayers)
        if (c.FindLayer(layer) < 0) fault("no layer \"" + std::string(layer) + "\"");
    for (auto state : kArmsStates) {
        // ResolveState needs somewhere to write the indices; only its success matters here.
        int l = 0, s = 0;
        if (!c.ResolveState(state, -1, l, s)) fault("no state \"" + std::string(state) + "\"");
    }
    auto checkParameter = [&](std::string_view name, AnimatorParameterType type) {
        int p = c.FindParameter(name);
        // The index test must come first, as a negative p would read outside the array. A missing
        // parameter and one of the wrong type give the same message.
        if (p < 0 || c.parameters[p].type != type)
            fault("no parameter \"" + std::string(name) + "\" of the right type");
    };
    for (auto f : kArmsFloats) checkParameter(f, AnimatorParameterType::Float);
    for (auto b : kArmsBools) checkParameter(b, AnimatorParameterType::Bool);
    for (const auto& required : kArmsEvents) {
        int l = c.FindLayer(required.layer);
        // A missing layer also ends as -1, so it is reported here as a missing state, in addition
        // to the layer fault above. Without "Layer Holster", for example, both of its rows fail
        // too.
        int s = l >= 0 ? c.layers[l].FindState(required.state) : -1;
        std::string where = std::string(required.layer) + "." + std::string(required.state);
        if (s < 0) {
            fault("no state \"" + where + "\"");
            // Going on would index states with -1.
            continue;
        }
        const auto& clip = c.layers[l].states[s].motion.clip;
        bool found = false;
        // A state without a clip yields an empty list, so it falls through to the "never raises"
        // fault instead of dereferencing null.
        for (const auto& e : clip ? clip->events : std::vector<AnimationEvent>{})
            if (e.function == required.function) {
                // Set even when the event is late, so one event at 4.6 s against a 4.5 s limit
                // gives only the lateness fault. The loop doesn't stop at the first match, so a
                // late repeat is reported as well.
                found = true;
                if (e.time > required.latest + 1e-4f)
                    fault("\"" + where + "\" raises \"" + std::string(required.function) + "\" at " +
                          std::to_string(e.time) + " s, later than " + std::to_string(required.latest) +
                          " s");
            }
        if (!found) fault("\"" + where + "\" never raises \"" + std::string(required.function) + "\"");
    }
}

// Each entry of armsNames must begin with kArmsPrefix: substr throws on a shorter name and would
// cut a wrong pose name from a different one.
void CheckThirdPerson(const AnimatorController& c, const std::vector<std::string>& armsNames,
                      std::vector<std::string>& errors) {
    if (c.FindLayer("Upper body") < 0) errors.push_back(c.name + ": no layer \"Upper body\"");
    for (const auto& arms : armsNames) {
        // "AC_FP_Arms__Handgun" becomes "Upper body.A_TP_CH_Handgun_Aim_Pose".
        std::string pose = "Upper body.A_TP_CH_" + arms.substr(kArmsPrefix.size()) + "_Aim_Pose";
        int l = 0, s = 0;
        if (!c.ResolveState(pose, -1, l, s))
            errors.push_back(c.name + ": no aim pose \"" + pose + "\" for " + arms);
    }
    for (auto name : {"VelocityX", "VelocityZ"}) {
        int p = c.FindParameter(name);
        if (p < 0 || c.parameters[p].type != AnimatorParameterType::Float)
            errors.push_back(c.name + ": no float parameter \"" + std::string(name) + "\"");
    }
    // The "Actions" layer is optional, but a controller that has it must provide all the fire
    // states.
    if (c.FindLayer("Actions") >= 0) {
        for (auto fire : kBotFireStates) {
            int l = 0, s = 0;
            if (!c.ResolveState("Actions." + std::string(fire), -1, l, s))
                errors.push_back(c.name + ": no state \"Actions." + std::string(fire) + "\"");
        }
    }
}

}  // namespace

// Returns true when this call added no errors; entries already in the vector are kept and don't
// count against it.
bool ValidateAnimationContent(const std::string& folder, std::vector<std::string>& errors) {
    size_t before = errors.size();
    AnimationContentLoader loader(folder);
    // Going through the clip files themselves also covers clips that no controller uses.
    for (const auto& name : loader.ClipNames()) {
        std::string error;
        if (auto clip = loader.LoadClip(name, error))
            CheckClip(*clip, errors);
        else
            errors.push_back(error);
    }
    std::vector<std::string> controllerNames = loader.ControllerNames();
    if (controllerNames.empty()) errors.push_back(folder + ": no controllers");
    // Built from file names, so an arms controller that fails to load still requires its aim pose.
    std::vector<std::string> armsNames;
    for (const auto& name : controllerNames)
        if (name.rfind(kArmsPrefix, 0) == 0) armsNames.push_back(name);
    for (const auto& name : controllerNames) {
        std::string error;
        auto controller = loader.LoadController(name, error);
        if (!controller) {
            errors.push_back(error);
            continue;
        }
        CheckExitTimes(*controller, errors);
        // A name with neither prefix gets only the exit-time check.
        if (name.rfind(kArmsPrefix, 0) == 0) CheckArms(*controller, errors);
        if (name.rfind(kThirdPersonPrefix, 0) == 0) CheckThirdPerson(*controller, armsNames, errors);
    }
    return errors.size() == before;
}

}  // namespace kestrel::engine
