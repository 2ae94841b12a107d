/*
 * Feeds ContentJson::Parse good, broken and overly deep text and checks that it returns either a
 * value with an empty reason or no value with an exact reason. Each case runs for both nlohmann
 * object types, so the messages cannot depend on which one a caller picks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/ContentJson.h"

namespace kestrel::engine {
namespace {

TEST(ContentJsonTest, HostileTextGivesAReasonNeverAnException) {
    // Exactly 64 levels, the deepest text that still reads. One more bracket in front makes the
    // 65th opening bracket the first refused, at column 65. In the object case, six characters
    // come before the inner braces, so the 64th of them is at column 6 + 64 = 70.
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    struct Case {
        std::string text;
        std::string reason;  // empty: the text reads
    } cases[] = {
        {R"({"a": [1, 2, {"b": "c"}]})", ""},
        {deep64, ""},
        {"[" + deep64 + "]", "line 1, column 65: nested deeper than 64 levels"},
        // Brackets inside strings, escaped quotes included, do not count.
        {R"(["[[[[ \"{{{{ ]]]]"])", ""},
        // The outer object counts: the 64th of the inner braces is one too many.
        {"{\"a\": " + std::string(200000, '{'), "line 1, column 70: nested deeper than 64 levels"},
        {R"({"n": 1e400})", "number overflow parsing '1e400'"},
        {R"({"n": -1e400})", "number overflow parsing '-1e400'"},
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7: syntax error while parsing value - unexpected '}'; expected '[', "
                                   "'{', or a literal"},
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
             "literal"},
        {"\xff\xfe", "line 1, column 1: syntax error while parsing value - invalid literal; last read: '<FF>'"},
    };
    for (const Case& c : cases) {
        std::string reason;
        auto plain = ContentJson::Parse<nlohmann::json>(c.text, reason);
        EXPECT_EQ(plain.has_value(), c.reason.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(reason, c.reason) << c.text.substr(0, 40);
        std::string orderedReason;
        auto ordered = ContentJson::Parse<nlohmann::ordered_json>(c.text, orderedReason);
        EXPECT_EQ(ordered.has_value(), c.reason.empty());
        EXPECT_EQ(orderedReason, c.reason);
    }
}

}  // namespace
}  // namespace kestrel::engine
