#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// Every template of the in-match interface.
void RegisterHudContent(engine::Resources& resources);

}  // namespace kestrel
