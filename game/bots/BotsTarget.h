#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the point of a body other bots aim at.
class BotsTarget : public engine::Behaviour {};

}  // namespace kestrel
