#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// The real menu scene from the build list, headless, on a 1334 x 750 screen; taps go through
// the event system at the centre of the named object, as a finger would.
class MenuSceneFixture : public MatchSceneTest {
protected:
    void SetUp() override;

    // Loads scene 0 and waits until the opening overlay lets touches through.
    void LoadMenu(bool policyAccepted = true);

    // The active object of that name in the loaded scenes, or none.
    engine::GameObject* Active(const std::string& name) const;
    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>(true);
    }
    // Presses and releases at the object's centre; fails the test when it is not there.
    void Tap(const std::string& name);
    // Alpha of the named panel's canvas group.
    float AlphaOf(const std::string& name) const;
    bool ClickableOf(const std::string& name) const;
};

}  // namespace kestrel::test
