/*
 * Judges a published text in stages: cheap checks on the raw bytes, then one JSON parse whose
 * callback counts top-level actorId keys, then a comparison of the parsed id with the publisher.
 * The first check to fail decides the fault, and a second function gives each fault its fixed
 * wording.
 */
#include "rooms/chat/ChatText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace kestrel::rooms {

const char* ChatTextFaultText(ChatTextFault fault) {
    switch (fault) {
        case ChatTextFault::None: return "ok";
        case ChatTextFault::Empty: return "empty text";
        case ChatTextFault::TooLong: return "text too long";
        case ChatTextFault::ControlCharacter: return "text has control characters";
        case ChatTextFault::NotJson: return "text is not JSON in UTF-8";
        case ChatTextFault::NoActorId: return "text has no integer actorId";
        case ChatTextFault::DuplicateActorId: return "text names actorId twice";
        case ChatTextFault::WrongActor: return "actorId is not the publisher's";
    }
    return "?";
}

ChatTextFault CheckChatText(std::string_view text, std::size_t maxBytes, std::int32_t actor) {
    if (text.empty()) return ChatTextFault::Empty;
    if (text.size() > maxBytes) return ChatTextFault::TooLong;
    // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would count
    // as a control character.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return ChatTextFault::ControlCharacter;
    using Json = nlohmann::json;
    // Only the top-level object's keys matter; deeper objects may repeat what they like.
    int depth = 0;
    int actorIds = 0;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) ++depth;
        if (event == Json::parse_event_t::object_end) --depth;
        if (event == Json::parse_event_t::key && depth == 1 && parsed == "actorId") ++actorIds;
        return true;
    };
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    const Json parsed = Json::parse(text.begin(), text.end(), watch, false);
    if (parsed.is_discarded()) return ChatTextFault::NotJson;
    if (!parsed.is_object()) return ChatTextFault::NoActorId;
    // The count has to come from the callback, because the parsed object holds one value per key.
    if (actorIds > 1) return ChatTextFault::DuplicateActorId;
    const auto it = parsed.find("actorId");
    if (it == parsed.end() || !it->is_number_integer()) return ChatTextFault::NoActorId;
    // Compared at 64 bits: 4294967297 narrowed to 32 would become 1 and pass as actor 1.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() != static_cast<std::uint64_t>(actor) || actor < 0
                                 : it->get<std::int64_t>() != actor)
        return ChatTextFault::WrongActor;
    return ChatTextFault::None;
}

}  // namespace kestrel::rooms
