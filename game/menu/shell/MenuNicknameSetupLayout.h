#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The nickname editor, shown exactly in NicknameSetup: a refused name leaves the confirm button
// dimmed and doing nothing.
class MenuNicknameSetupLayout : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kValidAlpha = 1.f;
    static constexpr float kInvalidAlpha = 0.3f;

    void Start() override;
    void OnMenuStateChanged(MenuState state) override;

    // On every edit of the input.
    void CheckNickname();
    void ConfirmNickname();
    void Close();

    engine::Ref<engine::CanvasGroup> confirmBtn;
    engine::Ref<engine::GameObject> layout;
    engine::Ref<engine::InputField> nicknameInput;
    bool validNickname = false;

private:
    void ShowConfirm();
};

}  // namespace kestrel
