#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

// The privacy-policy consent dialog of the first runs: gone for good once accepted.
class PolicyManager : public engine::Behaviour {
public:
    static constexpr std::string_view kPolicyUrl = "https://kestrel-game.example/privacy";

    void Start() override;
    void AcceptPolicy();
    void ShowPolicyPage();

    engine::Ref<engine::GameObject> policyLayout;
};

}  // namespace kestrel
