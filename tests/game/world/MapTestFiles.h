#pragma once

#include <string>

namespace kestrel::test {

// A small map file using every part of the format (not a playable map).
std::string MinimalMapText();
// The text with the JSON value at `pointer` replaced (or added) / removed.
std::string Patch(const std::string& text, const std::string& pointer, const std::string& jsonValue);
std::string MinimalMapWith(const std::string& pointer, const std::string& jsonValue);
std::string MinimalMapWithout(const std::string& pointer);
// The folder of the shipped content.
std::string ContentDir();

}  // namespace kestrel::test
