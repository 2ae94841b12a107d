#pragma once

#include <string>

#include "engine/core/Component.h"

namespace kestrel {

// Puts a picture on the image of its object on the first frame, so building the scene reads no
// picture before the screen needs it.
class MenuPicture : public engine::Behaviour {
public:
    void Start() override;

    std::string path;
};

}  // namespace kestrel
