/*
 * Gives animation tests a fixture that writes JSON clips and controllers into a temporary data
 * folder, loads them, and builds an object carrying the whole rig. A test writes its files first,
 * since MakeAnimated loads the named controller as it attaches it. The object it builds is kept in
 * `root`, which Rig then searches, so Rig needs an earlier MakeAnimated. EventRecorder goes on
 * such objects to log the animation events that reach it.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// Records every event it sees; answers true for the functions it was told to handle.
struct EventRecorder : engine::Component, engine::IAnimationEventReceiver {
    std::vector<std::string> handles;  // empty: handles everything
    std::vector<std::pair<std::string, int>> seen;
    std::vector<std::string>* journal = nullptr;  // shared by several recorders: who heard what, in order
    std::string tag;
    bool OnAnimationEvent(std::string_view function, int intArgument) override {
        seen.emplace_back(std::string(function), intArgument);
        if (journal) journal->push_back(tag + ":" + std::string(function));
        // An event is logged before this answer is worked out, so refused events also appear in
        // `seen` and in the journal.
        return handles.empty() || std::find(handles.begin(), handles.end(), function) != handles.end();
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> out;
        for (const auto& [f, a] : seen) out.push_back(f);
        return out;
    }
};

// An engine with a data folder of controllers and clips written by the test.
class AnimatorTest : public EngineTest {
protected:
    void WriteClip(const std::string& name, const std::string& json) {
        Write(dataDir / "clips" / (name + ".json"), json);
    }
    void WriteController(const std::string& name, const std::string& json) {
        Write(dataDir / (name + ".json"), json);
    }

    std::shared_ptr<engine::AnimatorController> LoadController(const std::string& name) {
        std::string error;
        auto c = loader.LoadController(name, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    std::string LoadError(const std::string& name) {
        std::string error;
        // A new loader reads the files from disk, so nothing the fixture's own loader has already
        // loaded can hide the error.
        engine::AnimationContentLoader fresh(dataDir.Path());
        EXPECT_FALSE(fresh.LoadController(name, error));
        return error;
    }

    // An object with every rig path as children (at distinct rest positions) and an Animator.
    engine::Animator* MakeAnimated(const std::string& controllerName,
                                   const std::string& objectName = "body") {
        root = engine::GameObject::Create(objectName);
        float y = 0;
        for (std::string_view path : engine::rig::kAllPaths) {
            engine::Transform* parent = root->GetTransform();
            size_t slash = path.rfind('/');
            // The parent is looked up by the path before the last slash, so kAllPaths must list
            // parents ahead of their children.
            if (slash != std::string_view::npos) parent = root->GetTransform()->Find(path.substr(0, slash));
            // With no slash, `slash` is npos and adding 1 wraps to 0, so the whole path becomes
            // the name; "a/b" gives "b".
            auto* child = engine::GameObject::Create(std::string(path.substr(slash + 1)), parent);
            // Heights rise by 0.1 per path (0.1, 0.2, 0.3), so a transform mixed up with another
            // shows in its position.
            child->GetTransform()->SetLocalPosition({0, y += 0.1f, 0});
        }
        auto* animator = root->AddComponent<engine::Animator>();
        // An empty name leaves the Animator without a controller.
        if (!controllerName.empty()) animator->SetController(LoadController(controllerName));
        return animator;
    }
    engine::Transform* Rig(std::string_view path) const { return root->GetTransform()->Find(path); }

    engine::AnimationContentLoader loader{dataDir.Path()};
    engine::GameObject* root = nullptr;

private:
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

}  // namespace kestrel::test
