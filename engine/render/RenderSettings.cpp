#include "engine/render/RenderSettings.h"

namespace kestrel::engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

}  // namespace kestrel::engine
