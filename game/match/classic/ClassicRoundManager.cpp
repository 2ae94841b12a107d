#include "game/match/classic/ClassicRoundManager.h"

#include <algorithm>

namespace kestrel {

void ClassicRoundManager::AddRoundTimeListener(IOnRoundTimeChange* listener) {
    if (!listener) return;
    for (const auto& [component, l] : roundTimeChangeListeners)
        if (l == listener) return;
    roundTimeChangeListeners.emplace_back(
        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(listener)), listener);
}

void ClassicRoundManager::RemoveRoundTimeListener(IOnRoundTimeChange* listener) {
    auto it = std::find_if(roundTimeChangeListeners.begin(), roundTimeChangeListeners.end(),
                           [&](const auto& entry) { return entry.second == listener; });
    if (it != roundTimeChangeListeners.end()) roundTimeChangeListeners.erase(it);
}

void ClassicRoundManager::ReplaceRoundTimeListeners(const std::vector<IOnRoundTimeChange*>& listeners) {
    roundTimeChangeListeners.clear();
    for (IOnRoundTimeChange* listener : listeners) AddRoundTimeListener(listener);
}

void ClassicRoundManager::NotifyRoundTime(int remainingTime, bool bombPlanted) {
    auto listeners = roundTimeChangeListeners;  // a listener may remove itself
    for (const auto& [component, listener] : listeners)
        if (component) listener->OnRoundTimeChange(remainingTime, bombPlanted);
}

}  // namespace kestrel
