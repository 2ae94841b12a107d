#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/InputField.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The nickname on the statistics screen: white while the typed name is valid, orange while not;
// only a valid name is stored when editing ends.
class PlayerCard : public engine::Behaviour, public IOnMenuStateListener {
public:
    void Start() override;
    void OnMenuStateChanged(MenuState state) override;
    void Edit();
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);

    engine::Ref<engine::InputField> nicknameText;

private:
    bool wired = false;
};

}  // namespace kestrel
