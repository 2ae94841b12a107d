/*
 * Hands out a reference into the current engine's state, so changes last.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace kestrel::engine {

RenderSettings& RenderSettings::Get() { return Engine::Get().State<RenderSettings>(); }

}  // namespace kestrel::engine
