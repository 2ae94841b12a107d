#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

class CharacterBehaviour;

// The body a part belongs to. One template serves a networked body as the owner's controller
// and as everybody else's puppet, so both halves may sit on it until the unused one goes: the
// own body answers with its Character, a remote one with its other half. Without a network
// identity, the nearest CharacterBehaviour among the parents.
CharacterBehaviour* CarrierOf(const engine::GameObject& part);

}  // namespace kestrel
