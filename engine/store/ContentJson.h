#pragma once
// The one way content files become JSON: the nesting depth is checked on the text before any
// parser sees it, and every parser error (syntax, a number too large to hold) comes back as a
// reason instead of an exception. A broken file costs one clear error, never the game.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrel::engine {

class ContentJson {
public:
    // Deeper than any content we author (maps nest six levels); far below what overflows a stack.
    static constexpr int kMaxDepth = 64;

    // The whole file as text, or none with `error` set to "<file>: cannot be read".
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);

    // Why `text` cannot be read as JSON ("line 3, column 7: ..."), or none when it can. Depth is
    // counted over arrays and objects, outside strings.
    static std::optional<std::string> DepthProblem(std::string_view text, int maxDepth = kMaxDepth);

    // The document, or none with `reason` set. J is nlohmann::json or nlohmann::ordered_json.
    template <class J>
    static std::optional<J> Parse(std::string_view text, std::string& reason) {
        if (auto deep = DepthProblem(text)) {
            reason = *deep;
            return std::nullopt;
        }
        try {
            return J::parse(text.begin(), text.end());
        } catch (const nlohmann::json::parse_error& e) {
            reason = Where(text, e.byte) + ": " + Reason(e.what());
        } catch (const nlohmann::json::exception& e) {
            reason = Reason(e.what());
        }
        return std::nullopt;
    }

private:
    // "line L, column C" of a byte offset (1-based, as the parser counts).
    static std::string Where(std::string_view text, size_t byte);
    // The parser's message without its "[json.exception...]" prefix, other than printable ASCII as <XX>.
    static std::string Reason(std::string_view what);
};

}  // namespace kestrel::engine
