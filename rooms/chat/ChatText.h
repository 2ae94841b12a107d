#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrel::rooms {

enum class ChatTextFault : std::uint8_t { None, Empty, TooLong, ControlCharacter, NotJson, NoActorId, DuplicateActorId, WrongActor };

const char* ChatTextFaultText(ChatTextFault fault);

// A published text is compact JSON whose top-level "actorId" is the publisher's own actor. The
// parse also proves the text valid UTF-8; control characters (JSON allows newlines between
// tokens) are refused as every reader of a message's text refuses them. A repeated "actorId" is refused: readers disagree on
// which copy counts, so it could pass here as one actor and show as another.
ChatTextFault CheckChatText(std::string_view text, std::size_t maxBytes, std::int32_t actor);

}  // namespace kestrel::rooms
