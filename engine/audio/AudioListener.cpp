/*
 * Keeps a list of enabled listeners for each engine and picks the one that hears. Enabling puts a
 * listener at the back, disabling or destroying takes it out, and Active() searches from the back.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace kestrel::engine {

namespace {
// The engine's enabled listeners, in enabling order.
struct EnabledListenerList {
    uint64_t nextSequence = 1;
    std::vector<AudioListener*> listeners;
};
EnabledListenerList& Listeners() { return Engine::Get().State<EnabledListenerList>(); }
void Remove(AudioListener* l) {
    auto& v = Listeners().listeners;
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

AudioListener::~AudioListener() {
    Remove(this);
}

void AudioListener::OnEnable() {
    EnabledListenerList& list = Listeners();
    enableSequence = list.nextSequence++;
    // Removing first keeps a listener from being listed twice and moves one already listed to the
    // back.
    Remove(this);
    list.listeners.push_back(this);  // kept in enabling order
}

void AudioListener::OnDisable() {
    Remove(this);
}

AudioListener* AudioListener::Active() {
    auto& v = Listeners().listeners;
    // A listed listener can still be inactive, so the search goes on to the one enabled before it.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

}  // namespace kestrel::engine
