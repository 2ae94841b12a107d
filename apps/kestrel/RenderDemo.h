#pragma once

#include "engine/core/Scene.h"

namespace kestrel::app {

// A scene that shows what the renderer and the UI can draw: lit boxes, a ramp, shadows, a
// particle burst; Latin and Cyrillic text, filled images, a slider, an input field, a list.
void BuildRenderDemo(engine::Scene& scene);

}  // namespace kestrel::app
