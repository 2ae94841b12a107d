#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kestrel::engine {

// A list of actions a widget calls (a button's click, a slider's change). Listeners are added and
// removed at run time; removing one inside a call takes effect from the next call.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener f) {
        listeners.push_back({++lastId, std::move(f)});
        return lastId;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->first == id) {
                listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        auto copy = listeners;  // listeners may change the list
        for (auto& [id, f] : copy)
            if (f) f(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId lastId = 0;
};

}  // namespace kestrel::engine
