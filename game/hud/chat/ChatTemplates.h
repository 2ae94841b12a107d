#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The chat's pieces: the message line (the room screen's list uses it too) and the match's chat.
class ChatTemplates {
public:
    // Where a match's chat lines go: the classic interface keeps the top-left free for them; the
    // gun-game one has its standings there but no clock or scores, so its lines take the top
    // band over the kill feed.
    enum class LinesPlace { TopLeft, TopBand };

    static void Register(engine::Resources& resources);
    // The chat button, the entry panel and the lines holder with their GameChatManager.
    static void AddMatchChat(engine::GameObject& ui, LinesPlace place);
};

}  // namespace kestrel
