#pragma once
// Reads one node of an animation data file and names the file and the JSON pointer of the
// node in every error ("content/anim/AC_X.json: /layers/0/states/2/clip: ...").

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestrel::engine {

class AnimationJsonReader {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    AnimationJsonReader(const nlohmann::json& node, std::string file, std::string pointer = "");

    const nlohmann::json& Node() const { return *node; }
    const std::string& File() const { return file; }
    const std::string& Pointer() const { return pointer; }
    bool Has(const char* key) const;

    AnimationJsonReader Child(const char* key) const;
    // The elements of the array at `key` (none when the key is absent and not required).
    std::vector<AnimationJsonReader> Items(const char* key, bool required) const;
    // The elements of this node, which must be an array.
    std::vector<AnimationJsonReader> Elements() const;

    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    float Number(const char* key) const;
    float Number(const char* key, float fallback) const;
    bool Bool(const char* key, bool fallback) const;
    // This node as an array of exactly `count` numbers.
    std::vector<float> Numbers(size_t count) const;

    // Fails on keys outside `allowed` (catches typos such as "hasExitTme").
    void AllowOnly(std::initializer_list<const char*> allowed) const;
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void Fail(const char* key, const std::string& message) const;

private:
    std::string PointerOf(const std::string& key) const;
    const nlohmann::json* node;
    std::string file;
    std::string pointer;
};

}  // namespace kestrel::engine
