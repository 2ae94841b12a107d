#pragma once

#include <functional>

namespace kestrel::engine {
class CanvasGroup;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

// The fades of the menu's panels. Each starts by killing the group's running fade, so the newest
// state change wins when several arrive inside one fade.
class MenuFades {
public:
    static void FadeTo(engine::CanvasGroup* group, float alpha, float duration, float delay = 0,
                       std::function<void()> done = {});
    static void ScaleTo(engine::Transform* transform, float scale, float duration, float delay = 0);
    // Interactable and blocks-pointer together, at once.
    static void SetClickable(engine::CanvasGroup* group, bool clickable);
};

}  // namespace kestrel
