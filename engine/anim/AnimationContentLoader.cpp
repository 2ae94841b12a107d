/*
 * Turns JSON files into animation clips and animator controllers and stops at the first mistake
 * with a message that names the file and the place. The Load methods wrap the Read methods, which
 * throw, and turn an exception into an error text and a null result. Clips are kept by name and
 * shared by the states that use them, while a controller is read anew on each call. A controller
 * is read in a fixed order: parameters, layers with their states, transitions, then the check of
 * clip curves. Register ties the loader to the resource paths under "anim/".
 */
#include "engine/anim/AnimationContentLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/anim/AnimationJsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"

namespace kestrel::engine {

namespace {

using Json = nlohmann::json;

// Reads the whole file before parsing. Both failures are thrown as the reader's own error type
// with the file first, so callers can handle them like a mistake found inside the JSON.
Json ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimationJsonReader::Error(file.string() + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    std::optional<Json> json = ContentJson::Parse<Json>(text.str(), reason);
    if (!json) throw AnimationJsonReader::Error(file.string() + ": /: not JSON (" + reason + ")");
    return *std::move(json);
}

// A missing entry means linear. Fail must not return, since no value follows it; the same holds
// for the other readers that end in Fail.
AnimationInterpolation ReadInterpolation(const AnimationJsonReader& node) {
    std::string mode = node.String("interpolation", "linear");
    if (mode == "linear") return AnimationInterpolation::Linear;
    if (mode == "smooth") return AnimationInterpolation::Smooth;
    node.Fail("interpolation", "expected \"linear\" or \"smooth\"");
}

// The type read here later decides which default, which condition modes and which clip curves are
// accepted for the parameter.
AnimatorParameterType ReadParameterType(const AnimationJsonReader& node) {
    std::string type = node.String("type");
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    node.Fail("type", "expected \"float\", \"int\", \"bool\" or \"trigger\"");
}

// Expects one time per element of the keys node, in the same order, so that index i can point the
// message at the faulty key. An empty list fails here, so a loaded track or curve has at least one
// key.
void CheckKeyTimes(const AnimationJsonReader& keysNode, const std::vector<float>& times, float duration) {
    if (times.empty()) keysNode.Fail("no keys");
    for (size_t i = 0; i < times.size(); ++i) {
        // The small tolerance lets a last key pass that was rounded past the end: in a clip of 1
        // second 1.00005 is accepted and 1.001 is not.
        if (times[i] < 0 || times[i] > duration + 1e-4f)
            keysNode.Elements()[i].Fail("key time outside the clip (0.." + std::to_string(duration) + ")");
        // Times must rise strictly, because sampling searches the keys by time and divides by the
        // gap between two of them. Keys at 0.5 and 0.5 are turned down.
        if (i > 0 && times[i] <= times[i - 1]) keysNode.Elements()[i].Fail("key times must increase");
    }
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Looks up the parameter named under the key and returns its index, failing if it is unknown or
// its type is not in the list. States and conditions store this index, so the order of the
// parameters must not change after the layers are read.
int RequireParameter(const AnimationJsonReader& node, const char* key, const AnimatorController& controller,
                     std::initializer_list<AnimatorParameterType> types) {
    std::string name = node.String(key);
    int index = controller.FindParameter(name);
    if (index < 0) node.Fail(key, "unknown parameter \"" + name + "\"");
    AnimatorParameterType type = controller.parameters[index].type;
    if (std::find(types.begin(), types.end(), type) == types.end())
        node.Fail(key, "parameter \"" + name + "\" is a " + TypeName(type) + ", which does not fit here");
    return index;
}

}  // namespace

AnimationContentLoader::AnimationContentLoader(std::filesystem::path f) : folder(std::move(f)) {}

std::filesystem::path AnimationContentLoader::ControllerFile(const std::string& name) const {
    return folder / (name + ".json");
}
std::filesystem::path AnimationContentLoader::ClipFile(const std::string& name) const {
    return folder / "clips" / (name + ".json");
}

// Lists the names of the .json files directly in a folder, without going into subfolders, so clips
// do not show up among the controllers. A missing folder gives an empty list, because the error
// code replaces the exception. The names are sorted because a directory has no promised order.
static std::vector<std::string> StemsIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> AnimationContentLoader::ControllerNames() const {
    return StemsIn(folder);
}
std::vector<std::string> AnimationContentLoader::ClipNames() const {
    return StemsIn(folder / "clips");
}

// ---- clips ----

std::shared_ptr<AnimationClip> AnimationContentLoader::LoadClip(const std::string& name, std::string& error) {
    // Catching the standard base class also covers errors thrown by the file system and the JSON
    // library. On success the error text is left as it was.
    try {
        return ReadClip(name);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Reads, checks and stores a clip. Later calls with the same name return the same object without
// looking at the file, so a change to a clip reaches every state that holds it, and an edited file
// is not noticed by this loader.
std::shared_ptr<AnimationClip> AnimationContentLoader::ReadClip(const std::string& name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::filesystem::path file = ClipFile(name);
    // A slash is turned down, so a name stands for a file directly in the clips folder and each
    // clip has one name in the store.
    if (name.empty() || name.find('/') != std::string::npos || !std::filesystem::exists(file))
        throw AnimationJsonReader::Error(file.string() + ": no such clip file");
    Json json = ParseFile(file);
    AnimationJsonReader root(json, file.string());
    root.AllowOnly({"duration", "loop", "tracks", "curves", "events"});

    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = root.Number("duration");
    // Written as a negation, the test turns down NaN as well as zero and negative lengths.
    if (!(clip->duration > 0)) root.Fail("duration", "must be above 0");
    clip->loop = root.Bool("loop", false);

    // A track is identified by path and property together: position and rotation of "Arms" may
    // both appear, but a second position track for "Arms" fails.
    std::set<std::pair<std::string, int>> seenTracks;
    for (const auto& node : root.Items("tracks", false)) {
        node.AllowOnly({"path", "property", "interpolation", "keys"});
        AnimationTrack track;
        track.path = node.String("path");
        std::string property = node.String("property");
        if (property == "position")
            track.property = AnimatedProperty::Position;
        else if (property == "rotation")
            track.property = AnimatedProperty::Rotation;
        else if (property == "scale")
            track.property = AnimatedProperty::Scale;
        else
            node.Fail("property", "expected \"position\", \"rotation\" or \"scale\"");
        if (!seenTracks.insert({track.path, static_cast<int>(track.property)}).second)
            node.Fail("a second track for \"" + track.path + "\" " + property);
        track.interpolation = ReadInterpolation(node);
        std::vector<float> times;
        for (const auto& key : node.Items("keys", true)) {
            // A key is a flat list of time, x, y and z: in a rotation track, [0.5, 0, 90, 0] means
            // 90 degrees about Y at half a second.
            auto v = key.Numbers(4);
            track.keys.push_back({v[0], Vector3(v[1], v[2], v[3])});
            times.push_back(v[0]);
        }
        CheckKeyTimes(node.Child("keys"), times, clip->duration);
        clip->tracks.push_back(std::move(track));
    }
    for (const auto& node : root.Items("curves", false)) {
        node.AllowOnly({"parameter", "interpolation", "keys"});
        AnimationParameterCurve curve;
        curve.parameter = node.String("parameter");
        curve.interpolation = ReadInterpolation(node);
        std::vector<float> times;
        for (const auto& key : node.Items("keys", true)) {
            // A curve key is just time and value.
            auto v = key.Numbers(2);
            curve.keys.push_back({v[0], v[1]});
            times.push_back(v[0]);
        }
        CheckKeyTimes(node.Child("keys"), times, clip->duration);
        clip->curves.push_back(std::move(curve));
    }
    for (const auto& node : root.Items("events", false)) {
        node.AllowOnly({"time", "function", "intArgument"});
        AnimationEvent event;
        event.time = node.Number("time");
        if (event.time < 0 || event.time > clip->duration + 1e-4f) node.Fail("time", "outside the clip");
        // Pulls an event accepted by the tolerance back to the end: 1.00005 in a clip of 1 second
        // becomes 1. Otherwise its time would lie beyond any time the clip can reach.
        event.time = std::min(event.time, clip->duration);
        event.function = node.String("function");
        if (event.function.empty()) node.Fail("function", "empty");
        float arg = node.Number("intArgument", 0);
        // The number arrives as a float, so it is checked for a fraction first. The limit of 2e9
        // lies below the largest 32-bit int, which keeps the cast within range.
        if (arg != std::floor(arg) || std::fabs(arg) > 2e9f)
            node.Fail("intArgument", "expected a whole number");
        event.intArgument = static_cast<int>(arg);
        clip->events.push_back(std::move(event));
    }
    // Sorting has to follow the clamping above, so that events pulled back to the end count as
    // equal in time and keep their order in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Stored only after every check has passed, so a broken clip is not kept and the next request
    // reads its file again.
    clips[name] = clip;
    return clip;
}

// ---- controllers ----

std::shared_ptr<AnimatorController> AnimationContentLoader::LoadController(const std::string& name,
                                                                           std::string& error) {
    try {
        // Starts empty for each load and collects the names of the controllers being read, from
        // the requested one down to its last base.
        std::vector<std::string> chain;
        return ReadController(name, chain);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Reads a controller file, or hands over to ReadDerived when it names a base. The steps build on
// each other: layers need the parameter lookup, transitions need the states, and the curve check
// needs the finished motions.
std::shared_ptr<AnimatorController> AnimationContentLoader::ReadController(const std::string& name,
                                                                           std::vector<std::string>& chain) {
    std::filesystem::path file = ControllerFile(name);
    if (name.empty() || name.find('/') != std::string::npos || !std::filesystem::exists(file))
        throw AnimationJsonReader::Error(file.string() + ": no such controller file");
    // Stops a circle of bases, which would otherwise recurse without end. If a names b and b names
    // a, the chain holds a and b when a comes up again, and the read fails.
    if (std::find(chain.begin(), chain.end(), name) != chain.end())
        throw AnimationJsonReader::Error(file.string() + ": /base: derives from itself");
    chain.push_back(name);
    Json json = ParseFile(file);
    AnimationJsonReader root(json, file.string());
    if (root.Has("base")) return ReadDerived(root, name, chain);

    root.AllowOnly({"parameters", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    ReadParameters(root, *controller);
    controller->Build();  // parameter lookups for the layers
    auto layerNodes = root.Items("layers", true);
    if (layerNodes.empty()) root.Fail("layers", "a controller needs at least one layer");
    for (const auto& node : layerNodes) ReadLayer(node, *controller);
    // Transitions refer to states by name, so read them once every state of the layer exists.
    for (size_t l = 0; l < layerNodes.size(); ++l) ReadTransitions(layerNodes[l], *controller);
    controller->Build();
    // ReadLayer and ReadState add exactly one entry per node or throw, so l and s pick the same
    // layer and state in the JSON and in the controller, and a message can point at the right
    // state.
    for (size_t l = 0; l < layerNodes.size(); ++l) {
        auto stateNodes = layerNodes[l].Items("states", true);
        for (size_t s = 0; s < stateNodes.size(); ++s) {
            const AnimatorState& state = controller->layers[l].states[s];
            // A state may have neither a clip nor a blend tree, so its clip can be null. A blend
            // child always has one, since ClipFor returns a clip or throws.
            if (state.motion.clip) CheckCurves(stateNodes[s], *controller, *state.motion.clip);
            for (const auto& child : state.children)
                CheckCurves(stateNodes[s], *controller, *child.motion.clip);
        }
    }
    return controller;
}

// Builds a controller from a base plus a list of clips to replace. The base may itself be derived;
// ReadController is called again with the same chain, which is how a circle is noticed.
// Parameters, layers and transitions cannot be given here, because only the two keys below are
// allowed.
std::shared_ptr<AnimatorController> AnimationContentLoader::ReadDerived(const AnimationJsonReader& root,
                                                                        const std::string& name,
                                                                        std::vector<std::string>& chain) {
    root.AllowOnly({"base", "clipOverrides"});
    std::string baseName = root.String("base");
    std::shared_ptr<AnimatorController> base;
    try {
        base = ReadController(baseName, chain);
    } catch (const AnimationJsonReader::Error& e) {
        // Failing again on this file's node puts the derived file in front of the message from the
        // base, so a long chain can be followed step by step.
        root.Fail("base", std::string("cannot load \"") + baseName + "\": " + e.what());
    }
    // Works on a copy of the base. The swaps below replace pointers in the copy's states and leave
    // the clips themselves alone, as other controllers may share them.
    auto controller = std::make_shared<AnimatorController>(*base);
    controller->name = name;
    if (root.Has("clipOverrides")) {
        AnimationJsonReader overrides = root.Child("clipOverrides");
        if (!overrides.Node().is_object()) overrides.Fail("expected an object of clip names");
        for (auto it = overrides.Node().begin(); it != overrides.Node().end(); ++it) {
            const std::string& from = it.key();
            if (!it.value().is_string()) overrides.Fail(from.c_str(), "expected a clip name");
            std::shared_ptr<AnimationClip> to;
            try {
                to = ReadClip(it.value().get<std::string>());
            } catch (const AnimationJsonReader::Error& e) {
                overrides.Fail(from.c_str(), e.what());
            }
            bool used = false;
            // Matches by clip name, which ReadClip sets to the file's stem, and covers both single
            // clips and blend children. Only the clip is exchanged: the state keeps the loop flag
            // and speed it got in the base, even when the new clip's own loop flag differs.
            auto swap = [&](AnimatorClipBinding& motion) {
                if (motion.clip && motion.clip->name == from) {
                    motion.clip = to;
                    used = true;
                }
            };
            for (auto& layer : controller->layers)
                for (auto& state : layer.states) {
                    swap(state.motion);
                    for (auto& child : state.children) swap(child.motion);
                }
            // An override that replaces nothing is an error, so a misspelt clip name does not go
            // unnoticed.
            if (!used) overrides.Fail(from.c_str(), "the base controller uses no clip \"" + from + "\"");
            // The base checked only its own clips, so the new one must be checked against the
            // parameters here.
            CheckCurves(overrides, *controller, *to);
        }
    }
    controller->Build();
    return controller;
}

// Adds the parameters in file order, which fixes the indices that states and conditions store
// later. Names must be unique because everything else in the file refers to a parameter by name.
void AnimationContentLoader::ReadParameters(const AnimationJsonReader& root,
                                            AnimatorController& controller) const {
    std::set<std::string> names;
    for (const auto& node : root.Items("parameters", false)) {
        node.AllowOnly({"name", "type", "default"});
        AnimatorParameter p;
        p.name = node.String("name");
        if (p.name.empty()) node.Fail("name", "empty");
        if (!names.insert(p.name).second) node.Fail("name", "duplicate parameter \"" + p.name + "\"");
        p.type = ReadParameterType(node);
        if (node.Has("default")) {
            AnimationJsonReader d = node.Child("default");
            const Json& v = d.Node();
            // Every type keeps its default as a float: whole numbers are converted, and true and
            // false become 1 and 0.
            switch (p.type) {
                case AnimatorParameterType::Float:
                    p.defaultValue = node.Number("default");
                    break;
                case AnimatorParameterType::Int:
                    // Tests the raw JSON, so 2 is accepted for an int, while 2.0 counts as a
                    // floating-point number and fails.
                    if (!v.is_number_integer()) d.Fail("expected a whole number");
                    p.defaultValue = static_cast<float>(v.get<long long>());
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    p.defaultValue = node.Bool("default", false) ? 1.f : 0.f;
                    break;
            }
        }
        controller.parameters.push_back(std::move(p));
    }
}

// Loads the clip named under the key. A failure is reported again on this node, so the message
// tells both which state or child asked for the clip and what is wrong with it.
std::shared_ptr<AnimationClip> AnimationContentLoader::ClipFor(const AnimationJsonReader& node,
                                                               const char* key) {
    std::string clipName = node.String(key);
    try {
        return ReadClip(clipName);
    } catch (const AnimationJsonReader::Error& e) {
        node.Fail(key, std::string("missing or broken clip \"") + clipName + "\": " + e.what());
    }
}

// Fails if a clip drives a parameter that exists but is not a float. A curve for a parameter the
// controller lacks is let through, so one clip can serve controllers with different parameters.
void AnimationContentLoader::CheckCurves(const AnimationJsonReader& node,
                                         const AnimatorController& controller, const AnimationClip& clip) {
    for (const auto& curve : clip.curves) {
        int p = controller.FindParameter(curve.parameter);
        if (p >= 0 && controller.parameters[p].type != AnimatorParameterType::Float)
            node.Fail("clip \"" + clip.name + "\" drives \"" + curve.parameter +
                      "\", which is not a float parameter");
    }
}

// Reads a layer with its states and adds it to the controller at the very end. Transitions are
// allowed by the key lists but left for ReadTransitions, since they may name states further down
// the file.
void AnimationContentLoader::ReadLayer(const AnimationJsonReader& node, AnimatorController& controller) {
    node.AllowOnly({"name", "weight", "blending", "defaultState", "states", "anyState"});
    AnimatorLayer layer;
    layer.name = node.String("name");
    if (layer.name.empty()) node.Fail("name", "empty");
    // Names must be unique, because ReadTransitions finds its layer again by name.
    if (controller.FindLayer(layer.name) >= 0) node.Fail("name", "duplicate layer \"" + layer.name + "\"");
    layer.defaultWeight = node.Number("weight", 1);
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1) node.Fail("weight", "must be within 0..1");
    std::string blending = node.String("blending", "override");
    if (blending == "override")
        layer.blending = AnimatorLayerBlending::Override;
    else if (blending == "additive")
        layer.blending = AnimatorLayerBlending::Additive;
    else
        node.Fail("blending", "expected \"override\" or \"additive\"");
    auto stateNodes = node.Items("states", true);
    if (stateNodes.empty()) node.Fail("states", "a layer needs at least one state");
    for (const auto& stateNode : stateNodes) {
        AnimatorState state;
        ReadState(stateNode, controller, state);
        // Transitions and the default state refer to states by name, so a second state with the
        // same name would make them ambiguous.
        if (layer.FindState(state.name) >= 0)
            stateNode.Fail("name", "duplicate state \"" + state.name + "\"");
        layer.states.push_back(std::move(state));
    }
    if (node.Has("defaultState")) {
        std::string d = node.String("defaultState");
        // Looked up after the loop, when all states are known; what is stored is the index in this
        // layer.
        layer.defaultState = layer.FindState(d);
        if (layer.defaultState < 0) node.Fail("defaultState", "unknown state \"" + d + "\"");
    }
    controller.layers.push_back(std::move(layer));
}

// Fills a state from a clip, a blend tree or neither. The loop flag is settled in steps: first the
// clip's or the first child's own flag, then an explicit "loop" in the state, which wins.
void AnimationContentLoader::ReadState(const AnimationJsonReader& node, AnimatorController& controller,
                                       AnimatorState& state) {
    node.AllowOnly({"name", "clip", "blendTree", "speed", "speedParameter", "loop", "transitions"});
    state.name = node.String("name");
    if (state.name.empty()) node.Fail("name", "empty");
    if (node.Has("clip") && node.Has("blendTree")) node.Fail("a state has a clip or a blend tree, not both");
    if (node.Has("clip")) {
        state.motion.clip = ClipFor(node, "clip");
        state.loop = state.motion.clip->loop;
    } else if (node.Has("blendTree")) {
        AnimationJsonReader tree = node.Child("blendTree");
        tree.AllowOnly({"parameter", "parameterY", "children"});
        state.blendParameterX =
            RequireParameter(tree, "parameter", controller, {AnimatorParameterType::Float});
        if (tree.Has("parameterY"))
            state.blendParameterY =
                RequireParameter(tree, "parameterY", controller, {AnimatorParameterType::Float});
        auto children = tree.Items("children", true);
        if (children.empty()) tree.Fail("children", "a blend tree needs at least one child");
        for (const auto& c : children) {
            c.AllowOnly({"clip", "threshold", "position"});
            AnimatorBlendChild child;
            child.motion.clip = ClipFor(c, "clip");
            // A second parameter makes the tree two-dimensional: children then need a position of
            // two numbers. With one parameter they need a threshold instead.
            if (state.blendParameterY >= 0) {
                auto p = c.Child("position").Numbers(2);
                child.position = Vector2(p[0], p[1]);
            } else {
                child.threshold = c.Number("threshold");
                // Thresholds must rise strictly, so the children stay in order along the parameter
                // with no gap of zero between two: 0, 0.5, 1 passes, while 0, 0.5, 0.5 fails at
                // the third child.
                if (!state.children.empty() && child.threshold <= state.children.back().threshold)
                    c.Fail("threshold", "thresholds must increase");
            }
            state.children.push_back(std::move(child));
        }
        // With several clips the first child decides, unless the state says otherwise below.
        state.loop = state.children.front().motion.clip->loop;
    }
    state.loop = node.Bool("loop", state.loop);
    state.speed = node.Number("speed", 1);
    // Zero is allowed; only a negative speed is turned down.
    if (state.speed < 0) node.Fail("speed", "must not be negative");
    if (node.Has("speedParameter"))
        state.speedParameter =
            RequireParameter(node, "speedParameter", controller, {AnimatorParameterType::Float});
}

// Reads one transition of a state or, with anyState set, one that belongs to the whole layer. The
// layer must already hold all its states, because the target name is turned into an index at once.
AnimatorTransition AnimationContentLoader::ReadTransition(const AnimationJsonReader& node,
                                                          const AnimatorController& controller,
                                                          const AnimatorLayer& layer, bool anyState) const {
    // Only a transition from any state may carry canTransitionToSelf; elsewhere the key is
    // reported as an error.
    if (anyState)
        node.AllowOnly(
            {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else
        node.AllowOnly({"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
    AnimatorTransition t;
    std::string to = node.String("to");
    t.destination = layer.FindState(to);
    if (t.destination < 0) node.Fail("to", "unknown state \"" + to + "\" in layer \"" + layer.name + "\"");
    for (const auto& c : node.Items("conditions", false)) {
        c.AllowOnly({"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        condition.parameter = RequireParameter(c, "parameter", controller,
                                               {AnimatorParameterType::Float, AnimatorParameterType::Int,
                                                AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
        AnimatorParameterType type = controller.parameters[condition.parameter].type;
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Flags fall back to "if", so a bool or trigger condition can be written with the
        // parameter alone. For numbers the fallback is empty and matches no mode, which forces the
        // file to name one.
        std::string mode = c.String("mode", flag ? "if" : "");
        if (mode == "if")
            condition.mode = AnimatorConditionMode::If;
        else if (mode == "ifNot")
            condition.mode = AnimatorConditionMode::IfNot;
        else if (mode == "greater")
            condition.mode = AnimatorConditionMode::Greater;
        else if (mode == "less")
            condition.mode = AnimatorConditionMode::Less;
        else if (mode == "equals")
            condition.mode = AnimatorConditionMode::Equals;
        else if (mode == "notEqual")
            condition.mode = AnimatorConditionMode::NotEqual;
        else
            c.Fail("mode", "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
        bool flagMode =
            condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
        bool intMode = condition.mode == AnimatorConditionMode::Equals ||
                       condition.mode == AnimatorConditionMode::NotEqual;
        // Leaves these pairs: float takes greater and less; int takes those and equals and
        // notEqual; bool takes if and ifNot; trigger takes only if. So "equals" on a float fails
        // by the second test and "if" on an int by the first.
        if (flag != flagMode || (intMode && type != AnimatorParameterType::Int) ||
            (type == AnimatorParameterType::Trigger && condition.mode != AnimatorConditionMode::If))
            c.Fail("mode", "\"" + mode + "\" does not fit a " + TypeName(type) + " parameter");
        // Only comparisons with a number need a threshold; one written beside a flag condition is
        // allowed but not read.
        if (!flagMode) condition.threshold = c.Number("threshold");
        t.conditions.push_back(condition);
    }
    t.hasExitTime = node.Bool("hasExitTime", false);
    t.exitTime = node.Number("exitTime", 1);
    // There is no upper limit here, so an exit time above 1 is accepted, unlike the offset below.
    if (t.exitTime < 0) node.Fail("exitTime", "must not be negative");
    t.duration = node.Number("duration", 0);
    if (t.duration < 0) node.Fail("duration", "must not be negative");
    t.offset = node.Number("offset", 0);
    if (t.offset < 0 || t.offset > 1) node.Fail("offset", "must be within 0..1");
    if (anyState) t.canTransitionToSelf = node.Bool("canTransitionToSelf", false);
    // With neither, nothing in the file would say when to leave the state.
    if (t.conditions.empty() && !t.hasExitTime) node.Fail("a transition needs conditions or an exit time");
    return t;
}

// Second pass over a layer's node, run once ReadLayer has added its states. Each state's
// transitions and those from any state are added in file order. The lookup by name cannot miss, as
// ReadLayer added a layer under this very name.
void AnimationContentLoader::ReadTransitions(const AnimationJsonReader& layerNode,
                                             AnimatorController& controller) {
    int l = controller.FindLayer(layerNode.String("name"));
    AnimatorLayer& layer = controller.layers[l];
    auto stateNodes = layerNode.Items("states", true);
    for (size_t s = 0; s < stateNodes.size(); ++s)
        for (const auto& t : stateNodes[s].Items("transitions", false))
            layer.states[s].transitions.push_back(ReadTransition(t, controller, layer, false));
    for (const auto& t : layerNode.Items("anyState", false))
        layer.anyStateTransitions.push_back(ReadTransition(t, controller, layer, true));
}

// ---- resources ----

void AnimationContentLoader::Register(Resources& resources, std::filesystem::path folder) {
    // The callback below holds the loader too, so the loader and its stored clips live as long as
    // the callback does.
    auto loader = std::make_shared<AnimationContentLoader>(std::move(folder));
    std::vector<std::string> paths;
    // Only controllers are declared, from the files present at this moment. Clips are not in the
    // list, but the callback answers paths for them as well.
    for (const auto& name : loader->ControllerNames()) paths.push_back("anim/" + name);
    resources.DeclarePaths(std::move(paths));
    resources.RegisterLoader("anim/", [loader](const std::string& path) -> std::shared_ptr<Asset> {
        // Drops the 5 characters of "anim/"; for clips another 6 go for "clips/". So
        // "anim/clips/run" asks for clip run, and "anim/run" for controller run.
        std::string rest = path.substr(5);
        std::string error;
        std::shared_ptr<Asset> asset;
        if (rest.rfind("clips/", 0) == 0)
            asset = loader->LoadClip(rest.substr(6), error);
        else
            asset = loader->LoadController(rest, error);
        // The failure ends here as a log entry, and the caller gets null.
        if (!asset) LogError(error);
        return asset;
    });
}

}  // namespace kestrel::engine
