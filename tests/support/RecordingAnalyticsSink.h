/*
 * Stands in for an analytics backend in tests by appending each call to one vector, so the order
 * between events, profile changes and flushes can be checked. Names and Count read that vector
 * back.
 */
#pragma once

#include <string>
#include <vector>

#include "game/services/IAnalyticsSink.h"

namespace kestrel::test {

// Keeps what reaches the analytics backend, events and profile operations in one ordered list.
class RecordingAnalyticsSink : public IAnalyticsSink {
public:
    struct Record {
        std::string name;  // the event, or "increment <attribute>" / "set <attribute>"
        AnalyticsParams params;
    };

    void SendEvent(const std::string& name, const AnalyticsParams& params) override {
        records.push_back({name, params});
    }
    void IncreaseProfileCounter(const std::string& key, double delta) override {
        // The amount goes into the params: key "wins" with delta 2 becomes "increment wins" with
        // value 2.
        records.push_back({"increment " + key, {{"value", delta}}});
    }
    void SetProfileString(const std::string& key, const std::string& value) override {
        records.push_back({"set " + key, {{"value", value}}});
    }
    void SetProfileNumber(const std::string& key, double value) override {
        // Named like a string set, so Count("set x") adds up both kinds.
        records.push_back({"set " + key, {{"value", value}}});
    }
    void Flush() override { records.push_back({"flush", {}}); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Record& r : records) names.push_back(r.name);
        return names;
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Whole names are compared, so profile operations need their prefix.
        for (const Record& r : records) n += r.name == name;
        return n;
    }

    std::vector<Record> records;
};

}  // namespace kestrel::test
