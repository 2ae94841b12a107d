#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel::content {

// Registers the loader that draws every picture of IconNames.h on first use.
void RegisterGeneratedIcons(engine::Resources& resources);

}  // namespace kestrel::content
