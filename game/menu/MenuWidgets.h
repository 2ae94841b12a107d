#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/text/TextAnchor.h"
#include "game/foundation/ui/UiWidgets.h"

namespace kestrel::engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// The pieces of the menu's screens, on the HUD's cards and labels: hidden panels, static
// labels that follow the language, primary and secondary buttons and the close button.
class MenuWidgets {
public:
    using Box = UiWidgets::Box;

    // A rank badge until the player's own replaces it on the first frame.
    static constexpr const char* kFirstRankBadge = "ranks/rank1";

    // A press action on a component's own handle, so a button that outlives it does nothing.
    template <class T>
    static std::function<void()> Call(T* component, void (T::*action)()) {
        return UiWidgets::Call(component, action);
    }

    static constexpr engine::Color kPrimaryColor{1, 0.62f, 0.1f, 1};
    static constexpr engine::Color kPrimaryTextColor{0.08f, 0.08f, 0.1f, 1};
    static constexpr engine::Color kSecondaryColor{0.16f, 0.18f, 0.23f, 0.92f};
    static constexpr engine::Color kAccentColor{1, 0.62f, 0.1f, 1};
    static constexpr engine::Color kDimColor{0, 0, 0, 0.62f};
    static constexpr float kEdge = 10;

    // A full-screen panel with a canvas group, hidden and letting touches through until its
    // state shows it.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name);
    // A label whose text is translated (static labels only).
    static engine::Text* StaticLabel(engine::GameObject& parent, const std::string& name,
                                     const std::string& english, int size, const Box& box,
                                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                     bool bold = false, const engine::Color& color = UiWidgets::kTextColor);
    // A rounded button with a caption.
    static engine::Button* TextButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, const Box& box, bool primary,
                                      std::function<void()> onClick, int fontSize = 17);
    // A rounded button with an icon over a caption.
    static engine::Button* IconButton(engine::GameObject& parent, const std::string& name,
                                      std::string_view picture, const std::string& caption, const Box& box,
                                      std::function<void()> onClick);
    // The back button of a screen, top-left, named "CloseButton".
    static engine::Button* CloseButton(engine::GameObject& panel, std::function<void()> onClick);
    // A screen's title next to its close button.
    static engine::Text* Title(engine::GameObject& panel, const std::string& english);
    // A list that scrolls up and down inside `box`, on a dark card; its content is anchored to the
    // top and grows with GrowList.
    static engine::ScrollRect* VerticalList(engine::GameObject& parent, const std::string& name, const Box& box);
    // Makes a list's content at least `height` tall.
    static void GrowList(engine::GameObject& content, float height);
    // A scene's own canvas with a full-screen dark back; the screens go on the returned root.
    static engine::GameObject& SceneRoot(const std::string& name);
    // The coins and g-coins pills at the top right, following the wallet.
    static void WalletPills(engine::GameObject& parent);
    // A rounded face that takes touches, for buttons.
    static engine::Image* Face(engine::GameObject& go, const engine::Color& color);
};

}  // namespace kestrel
