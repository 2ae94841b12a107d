#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel::content {

// Registers the loaders that draw every picture of IconNames.h and every spray picture
// ("skins/images/<id>") on first use.
void RegisterGeneratedIcons(engine::Resources& resources);

}  // namespace kestrel::content
