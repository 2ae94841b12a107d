#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// A fresh engine with one canvas. At the default screen (667 x 375 pixels) the scale is 1, so
// canvas units and pixels agree and rectangles can be checked in plain numbers.
class UiTest : public EngineTest {
protected:
    void SetUp() override;

    // A rectangle from `pos` to `pos + size` in its parent's lower-left frame.
    engine::RectTransform* Place(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                 engine::Vector2 size);
    // The same with an Image on it (a raycast target).
    engine::Image* PlaceImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                              engine::Vector2 size);
    engine::Transform* Root() const { return canvas->GetTransform(); }

    void Tap(int id, engine::Vector2 at);
    void Drag(int id, engine::Vector2 from, engine::Vector2 to, int steps = 4);

    engine::Canvas* canvas = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace kestrel::test
