#pragma once

#include "engine/core/Component.h"

namespace kestrel::engine {

// Clips the children to this object's rectangle (drawing and pointers); draws nothing itself.
class RectMask2D final : public Component {};

}  // namespace kestrel::engine
