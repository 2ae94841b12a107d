#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The classic match interface ("ui/normalUi": the plant and defuse buttons, the bomb notice,
// the kill feed, the damage flash, the armour icon, the streak banners) and the kill feed line.
class MatchTemplates {
public:
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
