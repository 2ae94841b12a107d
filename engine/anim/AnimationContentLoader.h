#pragma once
// Reads controllers ("<folder>/<name>.json") and clips ("<folder>/clips/<name>.json").
// Errors name the file and the JSON pointer of the fault; nothing here throws to the caller.
//
// A controller file either defines parameters and layers, or derives from another controller
// ("base") and swaps some of its clips ("clipOverrides": {"FP_Fire": "FP_Handgun_Fire"}).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"

namespace kestrel::engine {

class AnimationJsonReader;

class AnimationContentLoader {
public:
    explicit AnimationContentLoader(std::filesystem::path folder);

    // None and `error` set when the file is missing, broken or inconsistent.
    std::shared_ptr<AnimatorController> LoadController(const std::string& name, std::string& error);
    std::shared_ptr<AnimationClip> LoadClip(const std::string& name, std::string& error);

    // Names (file stems) found in the folder, sorted.
    std::vector<std::string> ControllerNames() const;
    std::vector<std::string> ClipNames() const;

    // Serves "anim/<controller>" and "anim/clips/<clip>" from `folder` and declares every
    // controller path, so LoadAll("anim") finds them. Load errors are logged.
    static void Register(Resources& resources, std::filesystem::path folder);

private:
    std::shared_ptr<AnimatorController> ReadController(const std::string& name,
                                                       std::vector<std::string>& chain);
    std::shared_ptr<AnimatorController> ReadDerived(const AnimationJsonReader& root, const std::string& name,
                                                    std::vector<std::string>& chain);
    void ReadParameters(const AnimationJsonReader& root, AnimatorController& controller) const;
    void ReadLayer(const AnimationJsonReader& node, AnimatorController& controller);
    void ReadState(const AnimationJsonReader& node, AnimatorController& controller, AnimatorState& state);
    void ReadTransitions(const AnimationJsonReader& layerNode, AnimatorController& controller);
    AnimatorTransition ReadTransition(const AnimationJsonReader& node, const AnimatorController& controller,
                                      const AnimatorLayer& layer, bool anyState) const;
    std::shared_ptr<AnimationClip> ClipFor(const AnimationJsonReader& node, const char* key);
    static void CheckCurves(const AnimationJsonReader& node, const AnimatorController& controller,
                            const AnimationClip& clip);
    std::shared_ptr<AnimationClip> ReadClip(const std::string& name);
    std::filesystem::path ControllerFile(const std::string& name) const;
    std::filesystem::path ClipFile(const std::string& name) const;

    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
};

}  // namespace kestrel::engine
