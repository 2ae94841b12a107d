#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;

// Sits beside an Animator (the arms, a weapon) and forwards the clips' events to the body.
class CharacterAnimationEvents : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    void Awake() override;
    bool OnAnimationEvent(std::string_view function, int intArgument) override;

private:
    CharacterBehaviour* Body();
    engine::Ref<CharacterBehaviour> body;
};

}  // namespace kestrel
