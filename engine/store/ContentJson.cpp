/*
 * Loads content text, measures its bracket nesting and words failures for people to read. The
 * depth scan follows only strings and brackets and leaves syntax to the parser. Parse in the
 * header runs that scan first, then builds its message from Where and Reason when the parser
 * throws.
 */
#include "engine/store/ContentJson.h"

#include <fstream>
#include <sstream>

namespace kestrel::engine {

std::optional<std::string> ContentJson::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> ContentJson::DepthProblem(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash shields the next character, so in "a\"[" the inner quote does not end
            // the string and the bracket is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Where takes a 1-based byte, hence i + 1: with maxDepth 2, "[[[" fails at column 3.
            if (++depth > maxDepth)
                return Where(text, i + 1) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            // Stray closers must not take depth below zero, or they would buy extra nesting for
            // later openers.
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

std::string ContentJson::Where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ContentJson::Reason(std::string_view what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    // Drops the parser's own position, since Parse puts Where in front.
    if (auto colon = what.find(": "); what.starts_with("parse error") && colon != std::string_view::npos)
        what.remove_prefix(colon + 2);
    // The parser quotes the bytes it read; a broken file's bytes must not reach the log raw.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string reason;
    // Unsigned keeps c >> 4 within 0 to 15 for high bytes; 0xE9 becomes <E9>.
    for (unsigned char c : what) {
        if (c >= 0x20 && c < 0x7f) {
            reason += static_cast<char>(c);
        } else {
            reason += '<';
            reason += hex[c >> 4];
            reason += hex[c & 15];
            reason += '>';
        }
    }
    return reason;
}

}  // namespace kestrel::engine
