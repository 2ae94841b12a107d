#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/text/TextAnchor.h"

namespace kestrel::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// The building blocks of every screen (the match interface, the menus, the results, the
// settings): placed rectangles, dark rounded cards, labels, icons and icon buttons. A picture
// that is not there yet leaves a tinted shape in its place, so the panels stay readable without
// art.
class UiWidgets {
public:
    // Text on a card, and the card itself: dark and see-through, so the world stays visible.
    static constexpr engine::Color kCardColor{0.05f, 0.06f, 0.08f, 0.72f};
    static constexpr engine::Color kTextColor{1, 1, 1, 1};
    static constexpr engine::Color kDimTextColor{0.78f, 0.8f, 0.84f, 1};
    static constexpr engine::Color kDeadMarkColor{0.35f, 0.35f, 0.38f, 0.85f};

    struct Box {
        engine::Vector2 anchorMin{0.5f, 0.5f};
        engine::Vector2 anchorMax{0.5f, 0.5f};
        engine::Vector2 position{0, 0};
        engine::Vector2 size{100, 100};
        engine::Vector2 pivot{0.5f, 0.5f};
    };
    // A press action on a component's own handle, so a button that outlives it does nothing.
    template <class T>
    static std::function<void()> Call(T* component, void (T::*action)()) {
        engine::Ref<T> ref(component);
        return [ref, action] {
            if (ref) (ref.Get()->*action)();
        };
    }

    // A point anchor (min = max) with a size and a pivot.
    static Box At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                  engine::Vector2 pivot = {0.5f, 0.5f});
    // Covers the parent, less `inset` on every side.
    static Box Fill(float inset = 0);

    static engine::RectTransform* Place(engine::GameObject& go, const Box& box);
    static engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const Box& box);
    // A rounded card (a plain rectangle until the picture exists) that ignores touches.
    static engine::Image* Card(engine::GameObject& go, const engine::Color& color = kCardColor);
    static engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               int size, const Box& box,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               bool bold = false, const engine::Color& color = kTextColor);
    // A picture tinted `color`; without the picture, a square of the same tint.
    static engine::Image* Icon(engine::GameObject& parent, const std::string& name, std::string_view picture,
                               const Box& box, const engine::Color& color = kTextColor);
    // A horizontal slider from `min` to `max`: a track, an orange fill and a round knob.
    static engine::Slider* Slider(engine::GameObject& parent, const std::string& name, const Box& box, float min, float max);
    // A round-cornered button with an icon (and an optional caption under it) that calls `onClick`.
    static engine::Button* IconButton(engine::GameObject& parent, const std::string& name,
                                      std::string_view picture, const std::string& caption, const Box& box,
                                      std::function<void()> onClick);
    // A card of `color` with a bold caption that calls `onClick`.
    static engine::Button* TextButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, const Box& box, const engine::Color& color,
                                      std::function<void()> onClick, int fontSize = 14);
};

}  // namespace kestrel
