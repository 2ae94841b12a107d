/*
 * Keeps a name-sorted map in the running game's context and runs its functions on the body given
 * to ApplyTo. A later Register or Unregister does not touch bodies built earlier.
 */
#include "game/combat/body/PlayerBodyExtensions.h"

#include <map>

#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {
struct RegisteredExtensions {
    std::map<std::string, PlayerBodyExtensions::Extension> byName;
};
std::map<std::string, PlayerBodyExtensions::Extension>& Extensions() {
    return GameContext::Get().Part<RegisteredExtensions>().byName;
}
}  // namespace

void PlayerBodyExtensions::Register(const std::string& name, Extension extension) {
    Extensions()[name] = std::move(extension);
}

void PlayerBodyExtensions::Unregister(const std::string& name) { Extensions().erase(name); }

void PlayerBodyExtensions::ApplyTo(engine::GameObject& root) {
    // An extension must not unregister itself here, since erasing the current entry invalidates
    // the loop's iterator.
    for (const auto& [name, extension] : Extensions())
        if (extension) extension(root);
}

}  // namespace kestrel
