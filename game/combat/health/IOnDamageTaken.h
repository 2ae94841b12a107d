#pragma once

namespace kestrel {

// On a bot's body: told who hurt it (the brain remembers the shooter).
class IOnDamageTaken {
public:
    virtual ~IOnDamageTaken() = default;
    virtual void OnDamageTaken(int shooterActorId) = 0;
};

}  // namespace kestrel
