/*
 * Turns the chat structs into messages and back, with a writer and a reader for each op code. A
 * writer fills a param table and checks nothing; the limits are applied on reading. A reader first
 * matches the op code, then refuses stray keys, then takes single fields through a ParamReader and
 * arrays through a ListReader over the same params. Each of the two holds its own error and
 * FirstError merges them at the end, so out may be partly filled when an error comes back.
 */
#include "rooms/ops/ChatOps.h"

#include <limits>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms {
namespace {

// Applied only in ReadChatMessages: the writer sends a longer id unchecked, and the reader then
// refuses the whole batch.
constexpr std::size_t kMaxUserIdChars = 32;
constexpr std::size_t kMaxFailureChars = 256;
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

Message Make(OpCode code, std::uint32_t requestId) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(code);
    message.requestId = requestId;
    return message;
}

// Key 0, because the op code is at fault and not a param.
std::optional<ParamError> WrongOp() {
    return ParamError{ParamErrorCode::Unknown, 0};
}

Array Strings(const std::vector<std::string>& items) {
    Array out;
    out.reserve(items.size());
    for (const std::string& item : items) out.emplace_back(item);
    return out;
}

// Reads the array under key; each element goes through one of ParamReader's rules on a table of
// its own, so a list element obeys exactly what a single field would.
class ListReader {
public:
    explicit ListReader(const Table& params) : params(params) {}

    // Gives one string per element, or an empty list when Items refuses the array. It stops at the
    // first bad element, which is already in out by then, so the result counts only while error is
    // unset.
    template <class Rule>
    std::vector<std::string> Strings(std::uint8_t key, std::size_t minCount, std::size_t maxCount, Rule rule) {
        std::vector<std::string> out;
        const Array* items = Items(key, minCount, maxCount);
        for (std::size_t i = 0; items && i < items->size() && !error; ++i) {
            Table single;
            // Stored under the list's own key, so that a fault in an element is reported against
            // the list.
            single.Set(key, (*items)[i]);
            ParamReader reader(single);
            out.push_back(rule(reader, key));
            if (reader.Error()) error = reader.Error();
        }
        return out;
    }

    // Needs exactly count elements. One that is not a bool sets WrongType, adds false in its place
    // and ends the loop.
    std::vector<bool> Bools(std::uint8_t key, std::size_t count) {
        std::vector<bool> out;
        const Array* items = Items(key, count, count);
        for (std::size_t i = 0; items && i < items->size() && !error; ++i) {
            const bool* flag = (*items)[i].As<bool>();
            if (!flag) error = ParamError{ParamErrorCode::WrongType, key};
            out.push_back(flag && *flag);
        }
        return out;
    }

    // Checks the array's length before an element is looked at: 17 channels against a limit of 16
    // give TooLong. With an error already held it returns null at once, so a later list can't
    // replace the first fault.
    const Array* Items(std::uint8_t key, std::size_t minCount, std::size_t maxCount) {
        if (error) return nullptr;
        const Value* value = params.Find(TableKey(int{key}));
        const Array* items = value ? value->As<Array>() : nullptr;
        if (!value) error = ParamError{ParamErrorCode::Missing, key};
        else if (!items) error = ParamError{ParamErrorCode::WrongType, key};
        else if (items->size() < minCount) error = ParamError{ParamErrorCode::TooShort, key};
        else if (items->size() > maxCount) error = ParamError{ParamErrorCode::TooLong, key};
        return error ? nullptr : items;
    }

    std::optional<ParamError> error;

private:
    // Held by reference, and Items returns pointers into it, so the message must outlive this
    // reader.
    const Table& params;
};

// A fault held by the ParamReader wins over one in a list, whichever was found first.
std::optional<ParamError> FirstError(const ParamReader& reader, const ListReader& lists) {
    return reader.Error() ? reader.Error() : lists.error;
}

auto ChannelRule = [](ParamReader& reader, std::uint8_t key) { return reader.Name(key, 1, kMaxChatChannelBytes); };
auto TokenRule = [](ParamReader& reader, std::uint8_t key) { return reader.Text(key, 1, kMaxLinkTokenBytes); };

// A message that is only a list of channels (leaving and having left).
Message WriteChannels(OpCode code, const std::vector<std::string>& channels, std::uint32_t requestId) {
    Message message = Make(code, requestId);
    message.params.Set(param::kChannels, Strings(channels));
    return message;
}

// Serves both messages that carry only channels. They differ in op code and in minCount: 1 for the
// request, 0 for the answer.
std::optional<ParamError> ReadChannels(const Message& message, OpCode code, std::size_t minCount, std::vector<std::string>& out) {
    if (message.opCode != static_cast<std::uint16_t>(code)) return WrongOp();
    ParamReader reader(message.params);
    ListReader lists(message.params);
    reader.OnlyKeys({param::kChannels});
    out = lists.Strings(param::kChannels, minCount, kMaxChatChannelsPerRequest, ChannelRule);
    return FirstError(reader, lists);
}

}  // namespace

// A 2048-byte text with a 32-byte user id gives 2048 + 32 + 40 = 2120, so five such entries
// (10600) fit the budget of 12288 and a sixth (12720) does not. The batch's channel name is not
// counted.
std::size_t ChatEntryWireEstimate(const ChatEntry& entry) {
    return entry.text.size() + entry.userId.size() + 40;
}

// Channels and tokens go out as two arrays matched by index; ReadChatSubscribe refuses them unless
// their lengths agree.
Message WriteChatSubscribe(const ChatSubscribeRequest& request, std::uint32_t requestId) {
    Message message = Make(OpCode::ChatSubscribe, requestId);
    message.params.Set(param::kChannels, Strings(request.channels));
    message.params.Set(param::kLinkTokens, Strings(request.linkTokens));
    message.params.Set(param::kHistory, request.history);
    return message;
}

Message WriteChatUnsubscribe(const std::vector<std::string>& channels, std::uint32_t requestId) {
    return WriteChannels(OpCode::ChatUnsubscribe, channels, requestId);
}

Message WriteChatPublish(const ChatPublishRequest& request, std::uint32_t requestId) {
    Message message = Make(OpCode::ChatPublish, requestId);
    message.params.Set(param::kChannel, request.channel);
    message.params.Set(param::kText, request.text);
    return message;
}

Message WriteChatSubscribed(const ChatSubscribedReply& reply, std::uint32_t requestId) {
    Message message = Make(OpCode::ChatSubscribed, requestId);
    message.params.Set(param::kChannels, Strings(reply.channels));
    Array results;
    // Iterating a vector<bool> yields proxies; naming the type bool turns each into a plain bool
    // before it becomes a Value.
    for (bool result : reply.results) results.emplace_back(result);
    message.params.Set(param::kResults, std::move(results));
    return message;
}

Message WriteChatUnsubscribed(const std::vector<std::string>& channels, std::uint32_t requestId) {
    return WriteChannels(OpCode::ChatUnsubscribed, channels, requestId);
}

// Request id is 0 for every batch, so a receiver can't match one to a request by id. Splitting is
// left to the caller: more than kChatHistoryMax entries are written here but refused by
// ReadChatMessages.
Message WriteChatMessages(const ChatBatch& batch) {
    Message message = Make(OpCode::ChatMessages, 0);
    message.params.Set(param::kChannel, batch.channel);
    Array entries;
    entries.reserve(batch.messages.size());
    for (const ChatEntry& entry : batch.messages) {
        Table fields;
        fields.Set(param::kMessageId, entry.messageId);
        fields.Set(param::kUserId, entry.userId);
        fields.Set(param::kServerTimeMs, entry.serverTimeMs);
        fields.Set(param::kText, entry.text);
        entries.emplace_back(std::move(fields));
    }
    message.params.Set(param::kMessages, std::move(entries));
    return message;
}

Message WriteChatPublishFailed(const ChatPublishFailure& failure, std::uint32_t requestId) {
    Message message = Make(OpCode::ChatPublishFailed, requestId);
    message.params.Set(param::kChannel, failure.channel);
    message.params.Set(param::kMessage, failure.message);
    return message;
}

std::optional<ParamError> ReadChatSubscribe(const Message& message, ChatSubscribeRequest& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::ChatSubscribe)) return WrongOp();
    ParamReader reader(message.params);
    ListReader lists(message.params);
    reader.OnlyKeys({param::kChannels, param::kLinkTokens, param::kHistory});
    out.history = reader.Int32(param::kHistory, 0, static_cast<std::int32_t>(kChatHistoryMax));
    out.channels = lists.Strings(param::kChannels, 1, kMaxChatChannelsPerRequest, ChannelRule);
    // The tokens are read after the channels because this count sets their length: with three
    // channels, two tokens give TooShort and four TooLong. If the channels failed, the count may
    // be partial, but the error held in lists keeps the tokens from being read.
    const std::size_t count = out.channels.size();
    out.linkTokens = lists.Strings(param::kLinkTokens, count, count, TokenRule);
    return FirstError(reader, lists);
}

std::optional<ParamError> ReadChatUnsubscribe(const Message& message, std::vector<std::string>& out) {
    return ReadChannels(message, OpCode::ChatUnsubscribe, 1, out);
}

std::optional<ParamError> ReadChatPublish(const Message& message, ChatPublishRequest& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::ChatPublish)) return WrongOp();
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kChannel, param::kText});
    out.channel = reader.Name(param::kChannel, 1, kMaxChatChannelBytes);
    // Returned before the text is looked at, so a bad channel is the fault reported when both are
    // bad.
    if (reader.Error()) return reader.Error();
    // Looked up directly, since only presence and type matter here: an empty or overlong text
    // still reads without error and reaches the caller along with its channel.
    const Value* text = message.params.Find(TableKey(int{param::kText}));
    if (!text) return ParamError{ParamErrorCode::Missing, param::kText};
    if (!text->As<std::string>()) return ParamError{ParamErrorCode::WrongType, param::kText};
    out.text = *text->As<std::string>();
    return std::nullopt;
}

std::optional<ParamError> ReadChatSubscribed(const Message& message, ChatSubscribedReply& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::ChatSubscribed)) return WrongOp();
    ParamReader reader(message.params);
    ListReader lists(message.params);
    reader.OnlyKeys({param::kChannels, param::kResults});
    out.channels = lists.Strings(param::kChannels, 1, kMaxChatChannelsPerRequest, ChannelRule);
    // One result per channel, matched by index; any other number is an error.
    out.results = lists.Bools(param::kResults, out.channels.size());
    return FirstError(reader, lists);
}

// None left is a fair answer: the channels asked for may not have been held.
std::optional<ParamError> ReadChatUnsubscribed(const Message& message, std::vector<std::string>& out) {
    return ReadChannels(message, OpCode::ChatUnsubscribed, 0, out);
}

std::optional<ParamError> ReadChatMessages(const Message& message, ChatBatch& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::ChatMessages)) return WrongOp();
    ParamReader reader(message.params);
    ListReader lists(message.params);
    reader.OnlyKeys({param::kChannel, param::kMessages});
    out.channel = reader.Name(param::kChannel, 1, kMaxChatChannelBytes);
    // Entries are appended below, so a reused out must not keep those of an earlier batch.
    out.messages.clear();
    // An empty batch is valid. Null means the array was refused; the loop is then skipped and
    // FirstError reports why.
    const Array* entries = lists.Items(param::kMessages, 0, kChatHistoryMax);
    for (std::size_t i = 0; entries && i < entries->size() && !reader.Error(); ++i) {
        const Table* fields = (*entries)[i].As<Table>();
        if (!fields) return ParamError{ParamErrorCode::WrongType, param::kMessages};
        // Each entry is a table of its own with its own reader, so stray keys are refused inside
        // entries too.
        ParamReader entryReader(*fields);
        entryReader.OnlyKeys({param::kMessageId, param::kUserId, param::kServerTimeMs, param::kText});
        ChatEntry entry;
        entry.messageId = entryReader.Int64(param::kMessageId, 1, kInt64Max);
        entry.userId = entryReader.Text(param::kUserId, 1, kMaxUserIdChars);
        entry.serverTimeMs = entryReader.Int64(param::kServerTimeMs, 0, kInt64Max);
        entry.text = entryReader.Text(param::kText, 1, kMaxChatTextBytes);
        // One bad entry fails the whole batch, though the entries before it stay in out.messages.
        if (entryReader.Error()) return entryReader.Error();
        out.messages.push_back(std::move(entry));
    }
    return FirstError(reader, lists);
}

std::optional<ParamError> ReadChatPublishFailed(const Message& message, ChatPublishFailure& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::ChatPublishFailed)) return WrongOp();
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kChannel, param::kMessage});
    out.channel = reader.Name(param::kChannel, 1, kMaxChatChannelBytes);
    // The minimum of 0 lets a failure come without an explanation.
    out.message = reader.Text(param::kMessage, 0, kMaxFailureChars);
    return reader.Error();
}

}  // namespace kestrel::rooms
