/*
 * Drives a WriteThroughTable through scripts of local writes and server answers, then checks what
 * a reader sees and whether a write is still pending. Each scripted case starts from the same
 * one-key table, replays its steps in order and compares only the end state. Request ids tie an
 * answer to the write it settles. A separate test covers the table of changes that ApplyServer
 * fills.
 */
#include <gtest/gtest.h>

#include "rooms/client/WriteThroughTable.h"

namespace kestrel::rooms {
namespace {

Table One(const char* key, Value value) {
    Table t;
    t.Set(key, std::move(value));
    return t;
}

// One key "k" starting at 10; a script of own writes (request ids 1, 2, ...) and server answers.
struct Step {
    enum Kind { Own, Echo, Foreign, Rejected, Forgotten } kind;
    std::int32_t value;  // written, applied or current; -1: absent
    // Must match the id of the Own step being answered; Foreign steps ignore it, since the test
    // passes 0 for them.
    std::uint32_t requestId;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::int32_t expected;  // -1: absent
    bool pending;
};

// Any negative number becomes an empty Value, so scripts can't use negative numbers as real data.
Value V(std::int32_t v) {
    return v < 0 ? Value() : Value(v);
}

class WriteThroughTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(WriteThroughTableTest, EndsWithTheExpectedValue) {
    WriteThroughTable table;
    table.Reset(One("k", 10));
    Table changed;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Own:
                table.WriteOwn(One("k", V(step.value)), step.requestId);
                break;
            case Step::Echo:
                table.ApplyServer(One("k", V(step.value)), step.requestId, changed);
                break;
            case Step::Foreign:
                table.ApplyServer(One("k", V(step.value)), 0, changed);
                break;
            case Step::Rejected:
                table.Rollback(One("k", V(step.value)), step.requestId);
                break;
            case Step::Forgotten:
                // Only the id matters here; the step's value is unused.
                table.Forget(step.requestId);
                break;
        }
    }
    const Value* now = table.Values().Find("k");
    // A null from Find becomes an empty Value, which lets an absent key match an expected -1.
    EXPECT_EQ(now ? *now : Value(), V(GetParam().expected));
    EXPECT_EQ(table.HasPending(), GetParam().pending);
}

// In OlderEchoKeepsNewerWrite, request 1 writes 45 and request 2 writes 44; the echo of 1 must
// leave 44 showing, still pending because 2 is unanswered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteThroughTableTest,
    ::testing::Values(
        Case{"OwnWriteReadAtOnce", {{Step::Own, 45, 1}}, 45, true},
        Case{"EchoSettles", {{Step::Own, 45, 1}, {Step::Echo, 45, 1}}, 45, false},
        Case{"OlderEchoKeepsNewerWrite", {{Step::Own, 45, 1}, {Step::Own, 44, 2}, {Step::Echo, 45, 1}}, 44, true},
        Case{"ForeignWriteBeforeOurEchoIsOverlaid", {{Step::Own, 45, 1}, {Step::Foreign, 29, 0}}, 45, true},
        Case{"ForeignWriteAfterOurEchoWins", {{Step::Own, 45, 1}, {Step::Echo, 45, 1}, {Step::Foreign, 29, 0}}, 29, false},
        Case{"AppliedDifferentValueWins", {{Step::Own, 1, 1}, {Step::Echo, 2, 1}}, 2, false},
        Case{"RejectedRollsBackToCurrent", {{Step::Own, 1, 1}, {Step::Rejected, 10, 1}}, 10, false},
        Case{"RejectedToAbsent", {{Step::Own, 1, 1}, {Step::Rejected, -1, 1}}, -1, false},
        Case{"RejectedOlderKeepsNewerWrite", {{Step::Own, 1, 1}, {Step::Own, 2, 2}, {Step::Rejected, 10, 1}}, 2, true},
        Case{"OwnDeleteReadAtOnce", {{Step::Own, -1, 1}}, -1, true},
        Case{"ForgottenWriteLetsTheServerBack", {{Step::Own, 1, 1}, {Step::Forgotten, 0, 1}, {Step::Foreign, 7, 0}}, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server sends a=1 and b=3 while own write a=2 (request 5) is unanswered, so the reported
// changes must hold the overlaid a=2, not the server's 1, beside b=3.
TEST(WriteThroughTable, ChangedHoldsEachKeyAsItNowStands) {
    WriteThroughTable table;
    table.WriteOwn(One("a", 2), 5);
    Table applied = One("a", 1);
    applied.Set("b", 3);
    Table changed;
    table.ApplyServer(applied, 0, changed);
    Table expected = One("a", 2);
    expected.Set("b", 3);
    EXPECT_EQ(changed, expected);
}

}  // namespace
}  // namespace kestrel::rooms
