#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrel::engine {
class GameObject;
class RectTransform;
}  // namespace kestrel::engine

namespace kestrel {

class MessageItemObj;
struct ChatMessage;

// What the room screen's list and the match's lines share: a holder refilled with one line per
// message, stacked, the newest faded in.
class ChatLines {
public:
    // A channel keeps its last 50 messages; more than that from several channels are cut too.
    static constexpr std::size_t kMaxLines = 50;

    // Removes the holder's lines and adds one per message (the last 50), oldest first, each with
    // its sender as the room knows them now.
    static std::vector<MessageItemObj*> Fill(engine::GameObject& holder, const std::string& lineTemplate,
                                             const std::vector<ChatMessage>& messages, bool showIcons);
    // Places lines top-down in `holder`; when they overflow it the newest stay in view at the
    // bottom and the oldest leave over the top (the holder clips them). `centred` puts each line
    // in the middle of the holder, else at its left edge.
    static void Stack(engine::RectTransform& holder, const std::vector<MessageItemObj*>& lines, bool centred);
    // The last line from alpha 0 to 1 over `duration`, the others shown at once.
    static void FadeInLast(const std::vector<MessageItemObj*>& lines, float duration);
};

}  // namespace kestrel
