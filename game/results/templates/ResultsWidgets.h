#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/ui/UiWidgets.h"

namespace kestrel::engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

class ResultScreen;

// The pieces the results panels share, on top of the match interface's widgets.
class ResultsWidgets {
public:
    static constexpr engine::Color kBackdropColor{0.05f, 0.07f, 0.11f, 1};
    static constexpr engine::Color kHintColor{1, 1, 1, 0.85f};
    static constexpr engine::Color kAccentColor{1, 0.62f, 0.1f, 1};
    static constexpr const char* kHintText = "TAP TO CONTINUE";

    // A full-screen panel, hidden and ignoring touches until it is shown.
    static engine::GameObject& PanelRoot(engine::GameObject& canvas, const std::string& name);
    // The whole panel is its tap area: a tap closes the screen (once it allows it).
    static void TapToClose(engine::GameObject& panel, ResultScreen& screen);
    // "TAP TO CONTINUE" along the bottom edge, transparent at first.
    static engine::CanvasGroup* Hint(engine::GameObject& panel);
    // A line of text centred `fromTop` below the panel's top edge.
    static engine::Text* Heading(engine::GameObject& panel, const std::string& name, const std::string& text,
                                 int size, float fromTop, const engine::Color& color = UiWidgets::kTextColor);
    // A card with a bold caption that calls `onClick`.
    static engine::Button* TextButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, const UiWidgets::Box& box,
                                      const engine::Color& color, std::function<void()> onClick);
};

}  // namespace kestrel
