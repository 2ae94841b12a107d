#include "game/combat/body/PlayerBodyExtensions.h"

#include <map>

namespace kestrel {

namespace {
std::map<std::string, PlayerBodyExtensions::Extension>& Extensions() {
    static std::map<std::string, PlayerBodyExtensions::Extension> extensions;
    return extensions;
}
}  // namespace

void PlayerBodyExtensions::Register(const std::string& name, Extension extension) {
    Extensions()[name] = std::move(extension);
}

void PlayerBodyExtensions::Unregister(const std::string& name) { Extensions().erase(name); }

void PlayerBodyExtensions::ApplyTo(engine::GameObject& root) {
    for (const auto& [name, extension] : Extensions())
        if (extension) extension(root);
}

}  // namespace kestrel
