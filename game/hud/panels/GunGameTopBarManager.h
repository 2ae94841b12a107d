#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The gun-game top bar: the standings and the pause button.
class GunGameTopBarManager : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/hud/gunGameTopBar";

    void OnPauseClick();
};

}  // namespace kestrel
