/*
 * Stands in for the chat's log in tests, copying each line into a list for its level so that tests
 * can count or search them later.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rooms/chat/ChatLogSink.h"

namespace kestrel::rooms::test {

// Keeps every line the chat writes, by level.
struct RecordingChatLog : ChatLogSink {
    void Info(std::string_view line) override { infos.emplace_back(line); }
    void Warn(std::string_view line) override { warnings.emplace_back(line); }
    // Looks for part inside the lines of both levels; an empty part matches as soon as there is
    // one line.
    bool Has(const std::string& part) const {
        for (const auto* lines : {&infos, &warnings})
            for (const std::string& line : *lines)
                if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
};

}  // namespace kestrel::rooms::test
