#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/audio/ClipWarmer.h"

namespace kestrel::engine {

namespace {

struct Entry {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioClips::Generator> generator;  // set until the clip is made
};

std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

ClipWarmer*& Warmer() {
    static ClipWarmer* warmer = nullptr;
    return warmer;
}

void HandToWarmer(const std::shared_ptr<AudioClip>& clip) {
    if (Warmer() && clip) Warmer()->Warm(clip);
}

}  // namespace

bool AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name.empty()) return false;
    auto [it, inserted] = Table().emplace(clip->name, Entry{clip, nullptr});
    if (inserted) HandToWarmer(clip);
    return inserted || it->second.clip == clip;
}

int AudioClips::AddSource(const std::vector<std::string>& names, Generator generator) {
    auto shared = std::make_shared<Generator>(std::move(generator));
    int added = 0;
    for (const std::string& n : names)
        if (!n.empty() && Table().emplace(n, Entry{nullptr, shared}).second) ++added;
    return added;
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.generator) {
        e.clip = (*e.generator)(name);
        if (e.clip) e.clip->name = std::string(name);
        e.generator.reset();
        HandToWarmer(e.clip);
    }
    return e.clip;
}

bool AudioClips::Contains(std::string_view name) {
    auto it = Table().find(name);
    return it != Table().end() && (it->second.clip || it->second.generator);
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, e] : Table())
        if (e.clip || e.generator) names.push_back(name);
    return names;
}

void AudioClips::SetWarmer(ClipWarmer* warmer) {
    Warmer() = warmer;
    for (const auto& [name, e] : Table()) HandToWarmer(e.clip);
}

void AudioClips::Clear() {
    Table().clear();
}

}  // namespace kestrel::engine
