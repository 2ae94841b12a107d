#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace kestrel::engine {

namespace {
uint64_t nextSequence = 1;
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Remove(AudioListener* l) {
    auto& v = EnabledListeners();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

AudioListener::~AudioListener() {
    Remove(this);
}

void AudioListener::OnEnable() {
    enableSequence = nextSequence++;
    Remove(this);
    EnabledListeners().push_back(this);  // kept in enabling order
}

void AudioListener::OnDisable() {
    Remove(this);
}

AudioListener* AudioListener::Active() {
    auto& v = EnabledListeners();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

}  // namespace kestrel::engine
