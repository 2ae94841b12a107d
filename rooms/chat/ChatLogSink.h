#pragma once

#include <string_view>

namespace kestrel::rooms {

// Where the chat service writes its lines: one per connection and one per refusal. The server
// binary routes it to its logger; tests keep the lines.
class ChatLogSink {
public:
    virtual ~ChatLogSink() = default;
    virtual void Info(std::string_view line) = 0;
    virtual void Warn(std::string_view line) = 0;
};

}  // namespace kestrel::rooms
