/*
 * Gives checked access to parsed JSON: a missing key, a value of the wrong type or a number out of
 * range becomes an exception that says where it is. The typed getters go through Child, which
 * extends the pointer by one key, and then test the value, so an error points at the value and not
 * at its parent. Getters with a fallback use it for an absent key only; a present value of the
 * wrong type still throws.
 */
#include "engine/anim/AnimationJsonReader.h"

#include <cmath>

namespace kestrel::engine {

// Keeps the address of the node, not a copy, so the parsed document must outlive this reader and
// the ones made from it.
AnimationJsonReader::AnimationJsonReader(const nlohmann::json& n, std::string f, std::string p)
    : node(&n), file(std::move(f)), pointer(std::move(p)) {}

// JSON pointers escape these two characters, so the key "a/b~c" becomes "a~1b~0c"; unescaped, its
// slash would read as one more level.
std::string AnimationJsonReader::PointerOf(const std::string& key) const {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + "/" + escaped;
}

void AnimationJsonReader::Fail(const std::string& message) const {
    throw Error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void AnimationJsonReader::Fail(const char* key, const std::string& message) const {
    throw Error(file + ": " + PointerOf(key) + ": " + message);
}

// A key whose value is null counts as present, so the optional getters reject it instead of
// falling back.
bool AnimationJsonReader::Has(const char* key) const {
    return node->is_object() && node->contains(key);
}

AnimationJsonReader AnimationJsonReader::Child(const char* key) const {
    if (!node->is_object()) Fail("expected an object");
    auto it = node->find(key);
    if (it == node->end()) Fail(key, "missing");
    return AnimationJsonReader(*it, file, PointerOf(key));
}

std::vector<AnimationJsonReader> AnimationJsonReader::Elements() const {
    if (!node->is_array()) Fail("expected an array");
    std::vector<AnimationJsonReader> out;
    for (size_t i = 0; i < node->size(); ++i)
        out.emplace_back((*node)[i], file, pointer + "/" + std::to_string(i));
    return out;
}

std::vector<AnimationJsonReader> AnimationJsonReader::Items(const char* key, bool required) const {
    if (!required && !Has(key)) return {};
    return Child(key).Elements();
}

std::string AnimationJsonReader::String(const char* key) const {
    AnimationJsonReader c = Child(key);
    if (!c.node->is_string()) c.Fail("expected a string");
    return c.node->get<std::string>();
}

std::string AnimationJsonReader::String(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

float AnimationJsonReader::Number(const char* key) const {
    AnimationJsonReader c = Child(key);
    if (!c.node->is_number()) c.Fail("expected a number");
    double v = c.node->get<double>();
    // Tested while still a double: 1e39 is finite here but too large for a float.
    if (!std::isfinite(v) || std::fabs(v) > 1e30) c.Fail("number out of range");
    return static_cast<float>(v);
}

float AnimationJsonReader::Number(const char* key, float fallback) const {
    return Has(key) ? Number(key) : fallback;
}

bool AnimationJsonReader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    AnimationJsonReader c = Child(key);
    if (!c.node->is_boolean()) c.Fail("expected true or false");
    return c.node->get<bool>();
}

std::vector<float> AnimationJsonReader::Numbers(size_t count) const {
    // A wrong length or a bad element is reported at the array's own pointer, without the
    // element's index.
    if (!node->is_array() || node->size() != count)
        Fail("expected an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& v : *node) {
        if (!v.is_number()) Fail("expected an array of " + std::to_string(count) + " numbers");
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail("number out of range");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

void AnimationJsonReader::AllowOnly(std::initializer_list<const char*> allowed) const {
    if (!node->is_object()) Fail("expected an object");
    for (auto it = node->begin(); it != node->end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Fail(it.key().c_str(), "unknown key");
    }
}

}  // namespace kestrel::engine
