#pragma once

#include <memory>
#include <string>

#include "game/foundation/ui/UiWidgets.h"

namespace kestrel::engine {
class GameObject;
class RawImage;
}  // namespace kestrel::engine

namespace kestrel {

class SprayInfo;

// A spray's picture on the meta screens: the picture in white, or an empty dark-grey square when
// there is no spray (a detail without one, a spray gone from the catalogue).
class SprayPicture {
public:
    static constexpr engine::Color kEmptyColor{0.14f, 0.14f, 0.14f, 1};

    static engine::RawImage* Add(engine::GameObject& parent, const std::string& name, const UiWidgets::Box& box);
    static void Show(engine::RawImage* image, const SprayInfo* spray);
};

}  // namespace kestrel
