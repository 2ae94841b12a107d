#include "game/settings/SettingsPage.h"

#include "engine/core/GameObject.h"

namespace kestrel {

engine::GameObject& SettingsPage::Build(engine::GameObject& parent, const Options&) {
    return *engine::GameObject::Create("SettingsPage", parent.GetTransform());
}

}  // namespace kestrel
