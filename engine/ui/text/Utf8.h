#pragma once

#include <string>
#include <string_view>

namespace kestrel::engine::utf8 {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD instead of failing.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

}  // namespace kestrel::engine::utf8
