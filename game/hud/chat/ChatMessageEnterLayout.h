#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/widgets/InputField.h"
#include "game/foundation/UiSceneSingleton.h"

namespace kestrel {

// The in-match panel where a chat line is typed. Announces IOnChatVisibleStateChanged when it
// opens and closes (the shop button hides meanwhile).
class ChatMessageEnterLayout : public UiSceneSingleton<ChatMessageEnterLayout> {
public:
    static constexpr float kFade = 0.3f;
    static constexpr int kVibrationMs = 5;
    static constexpr std::size_t kMaxCharacters = 100;

    void Start() override;
    void ShowMessageEnterLayout();
    void CloseLayout();
    // The send button: the prepared text to the room's channel (team channels are never
    // subscribed), then closes and clears. Nothing is published when nothing is left.
    void SendMessage();

    // Trimmed, cut to the first 100 characters, each listed word (in any case) replaced by "***".
    static std::string PrepareText(const std::string& typed);

    engine::Ref<engine::InputField> messageText;
    bool visible = false;

private:
    void SetShown(bool shown);
};

}  // namespace kestrel
