#include "engine/audio/AudioClips.h"

#include <map>

namespace kestrel::engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> table;
    return table;
}
}  // namespace

bool AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name.empty()) return false;
    auto [it, inserted] = Table().emplace(clip->name, clip);
    return inserted || it->second == clip;
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : Table()) names.push_back(name);
    return names;
}

void AudioClips::Clear() { Table().clear(); }

}  // namespace kestrel::engine
