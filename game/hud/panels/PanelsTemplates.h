#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The interface sets of a match: "ui/normalUi", "ui/gunGameUi", "ui/roundEndsUi",
// "ui/spectatorUi" and the pieces they are made of.
void RegisterPanelsTemplates(engine::Resources& resources);

}  // namespace kestrel
