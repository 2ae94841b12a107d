#include "engine/audio/AudioClips.h"

#include <map>
#include <mutex>

#include "engine/audio/AudioService.h"
#include "engine/audio/ClipWarmer.h"
#include "engine/core/Engine.h"

namespace kestrel::engine {

namespace {

struct Entry {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioClips::Generator> generator;  // set until the clip is made
};

// Names and recipes are the same for every engine, and a made clip never changes, so the table is
// the process's; the lock lets engines on several threads look clips up.
struct Table {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
};

Table& TheTable() {
    static Table table;
    return table;
}

// The current engine's sound device, if it has one, makes the samples ahead of play.
void HandToWarmer(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (AudioService* audio = AudioService::Find()) audio->Warm(clip);
}

}  // namespace

bool AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name.empty()) return false;
    Table& t = TheTable();
    bool inserted = false, same = false;
    {
        std::lock_guard lock(t.mutex);
        auto [it, fresh] = t.entries.emplace(clip->name, Entry{clip, nullptr});
        inserted = fresh;
        same = it->second.clip == clip;
    }
    if (inserted) HandToWarmer(clip);
    return inserted || same;
}

int AudioClips::AddSource(const std::vector<std::string>& names, Generator generator) {
    auto shared = std::make_shared<Generator>(std::move(generator));
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    int added = 0;
    for (const std::string& n : names)
        if (!n.empty() && t.entries.emplace(n, Entry{nullptr, shared}).second) ++added;
    return added;
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    Table& t = TheTable();
    std::shared_ptr<Generator> generator;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(name);
        if (it == t.entries.end()) return nullptr;
        if (it->second.clip || !it->second.generator) return it->second.clip;
        generator = it->second.generator;
    }
    // Made outside the lock (a recipe may look up other clips); the first one stored wins.
    std::shared_ptr<AudioClip> made = (*generator)(name);
    if (made) made->name = std::string(name);
    {
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(name);
        if (it == t.entries.end()) return made;
        Entry& e = it->second;
        if (e.clip || !e.generator) return e.clip;
        e.clip = made;
        e.generator.reset();
    }
    HandToWarmer(made);
    return made;
}

bool AudioClips::Contains(std::string_view name) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(name);
    return it != t.entries.end() && (it->second.clip || it->second.generator);
}

std::vector<std::string> AudioClips::Names() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> names;
    for (const auto& [name, e] : t.entries)
        if (e.clip || e.generator) names.push_back(name);
    return names;
}

void AudioClips::WarmAll(ClipWarmer& warmer) {
    std::vector<std::shared_ptr<AudioClip>> made;
    {
        Table& t = TheTable();
        std::lock_guard lock(t.mutex);
        for (const auto& [name, e] : t.entries)
            if (e.clip) made.push_back(e.clip);
    }
    for (const auto& clip : made) warmer.Warm(clip);
}

void AudioClips::Clear() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    t.entries.clear();
}

}  // namespace kestrel::engine
