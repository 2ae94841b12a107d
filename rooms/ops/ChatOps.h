#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rooms/ops/ParamError.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// The chat service's messages, written and read by both ends.
inline constexpr std::size_t kChatHistoryMax = 50;
inline constexpr std::size_t kMaxChatTextBytes = 2048;
inline constexpr std::size_t kMaxChatChannelBytes = 32;
inline constexpr std::size_t kMaxChatChannelsPerRequest = 16;
inline constexpr std::size_t kMaxLinkTokenBytes = 256;
// A batch of messages stays well under a message's 16 KiB, so history of long texts is split.
inline constexpr std::size_t kChatBatchBudgetBytes = 12 * 1024;

struct ChatSubscribeRequest {
    std::vector<std::string> channels;
    std::vector<std::string> linkTokens;  // one per channel
    std::int32_t history = 0;             // how many of the last messages to send back, ≤ 50
};

struct ChatSubscribedReply {
    std::vector<std::string> channels;
    std::vector<bool> results;
};

struct ChatPublishRequest {
    std::string channel;
    std::string text;  // checked by the service, not here: a bad text is a refused publish
};

struct ChatEntry {
    std::int64_t messageId = 0;
    std::string userId;
    std::int64_t serverTimeMs = 0;
    std::string text;

    bool operator==(const ChatEntry&) const = default;
};

struct ChatBatch {
    std::string channel;
    std::vector<ChatEntry> messages;  // oldest first
};

struct ChatPublishFailure {
    std::string channel;
    std::string message;
};

// The bytes an entry adds to a batch, near enough to keep batches under kChatBatchBudgetBytes.
std::size_t ChatEntryWireEstimate(const ChatEntry& entry);

Message WriteChatSubscribe(const ChatSubscribeRequest& request, std::uint32_t requestId);
Message WriteChatUnsubscribe(const std::vector<std::string>& channels, std::uint32_t requestId);
Message WriteChatPublish(const ChatPublishRequest& request, std::uint32_t requestId);
Message WriteChatSubscribed(const ChatSubscribedReply& reply, std::uint32_t requestId);
Message WriteChatUnsubscribed(const std::vector<std::string>& channels, std::uint32_t requestId);
Message WriteChatMessages(const ChatBatch& batch);
Message WriteChatPublishFailed(const ChatPublishFailure& failure, std::uint32_t requestId);

// Each reads the whole message strictly, like the handshake's readers.
std::optional<ParamError> ReadChatSubscribe(const Message& message, ChatSubscribeRequest& out);
std::optional<ParamError> ReadChatUnsubscribe(const Message& message, std::vector<std::string>& out);
std::optional<ParamError> ReadChatPublish(const Message& message, ChatPublishRequest& out);
std::optional<ParamError> ReadChatSubscribed(const Message& message, ChatSubscribedReply& out);
std::optional<ParamError> ReadChatUnsubscribed(const Message& message, std::vector<std::string>& out);
std::optional<ParamError> ReadChatMessages(const Message& message, ChatBatch& out);
std::optional<ParamError> ReadChatPublishFailed(const Message& message, ChatPublishFailure& out);

}  // namespace kestrel::rooms
