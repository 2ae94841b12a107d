/*
 * Plays an ad service on delayed calls: Initialize, Load and Show check the state, then queue
 * their answers through Later. A placement moves from loading to loaded, and a show uses it up, so
 * it has to be loaded again. The object must be owned by a shared_ptr, because delayed calls and
 * the panel's callback reach it through weak references and do nothing once it is gone.
 */
#include "game/services/ads/HouseAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "game/foundation/Util.h"
#include "game/services/ads/HouseAdPanel.h"
#include "game/services/ads/HouseAdPicture.h"

namespace kestrel {

void HouseAds::Later(float delay, const void* listener, std::function<void()> action) {
    const uint64_t id = nextId++;
    pending.push_back({id, listener});
    std::weak_ptr<HouseAds> weak = weak_from_this();
    Util::Delayed(delay, [weak, id, action = std::move(action)] {
        auto self = weak.lock();
        if (!self) return;
        // The entry is found by id, since one listener can have several calls waiting. It is
        // removed before the action runs, as the action may queue or forget others and change the
        // vector.
        auto it = std::find_if(self->pending.begin(), self->pending.end(), [id](const Pending& p) { return p.id == id; });
        if (it == self->pending.end()) return;  // its listener went away
        self->pending.erase(it);
        action();
    });
}

void HouseAds::ForgetAny(const void* listener) {
    std::erase_if(pending, [listener](const Pending& p) { return p.listener == listener; });
    // An ad already on screen plays on, but Ended then has nobody to tell.
    if (showListener == listener) showListener = nullptr;
}

void HouseAds::Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) {
    if (initialized || initializing) return;
    initializing = true;
    engine::Log("house ads: initialising for game " + gameId + (testMode ? " (test mode)" : ""));
    Later(kInitDelay, listener, [this, listener] {
        // Cleared on failure too, so a later Initialize can try again.
        initializing = false;
        if (failures.init) {
            if (listener) listener->OnInitializationFailed("house ads: initialisation failed on purpose");
            return;
        }
        // Set before the callback, from which listeners may already call Load.
        initialized = true;
        if (listener) listener->OnInitializationComplete();
    });
}

void HouseAds::Load(const std::string& placement, IAdsLoadListener* listener) {
    if (!initialized) {
        Later(kCallbackDelay, listener, [placement, listener] {
            if (listener) listener->OnAdFailedToLoad(placement, "house ads: not initialised");
        });
        return;
    }
    if (loaded.count(placement)) {
        Later(kCallbackDelay, listener, [placement, listener] {
            if (listener) listener->OnAdLoaded(placement);
        });
        return;
    }
    if (!loading.insert(placement).second) return;  // the running load answers
    Later(kLoadDelay, listener, [this, placement, listener] {
        loading.erase(placement);
        if (failures.load) {
            if (listener) listener->OnAdFailedToLoad(placement, "house ads: load failed on purpose");
            return;
        }
        // Recorded first, so a listener can call Show from within OnAdLoaded.
        loaded.insert(placement);
        if (listener) listener->OnAdLoaded(placement);
    });
}

void HouseAds::Show(const std::string& placement, IAdsShowListener* listener) {
    std::string failure;
    // The first reason that applies is reported, and a refused show leaves a loaded placement
    // loaded.
    if (showing)
        failure = "house ads: another ad is showing";
    else if (!loaded.count(placement))
        failure = "house ads: " + placement + " is not loaded";
    else if (failures.show)
        failure = "house ads: show failed on purpose";
    if (!failure.empty()) {
        Later(kCallbackDelay, listener, [placement, listener, failure] {
            if (listener) listener->OnShowFailure(placement, failure);
        });
        return;
    }
    loaded.erase(placement);
    // Successive shows use designs 0, 1, 2, then 0 again; each picture is drawn at its first use
    // and kept.
    const int design = shows++ % HouseAdPicture::kDesigns;
    if (!pictures[design]) pictures[design] = HouseAdPicture::Draw(design);
    std::weak_ptr<HouseAds> weak = weak_from_this();
    showListener = listener;
    showing.Reset(&HouseAdPanel::Open(placement, kShowSeconds, pictures[design],
                                      [weak, placement](AdShowCompletionState state) {
                                          if (auto self = weak.lock()) self->Ended(placement, state);
                                      }));
    if (listener) listener->OnShowStart(placement);
}

void HouseAds::Ended(const std::string& placement, AdShowCompletionState state) {
    // Both fields are emptied before the callback, so a listener can start another loaded ad from
    // OnShowComplete without being refused or having its new registration wiped.
    showing.Reset(nullptr);
    IAdsShowListener* listener = std::exchange(showListener, nullptr);
    if (listener) listener->OnShowComplete(placement, state);
}

HouseAdPanel* HouseAds::Showing() const { return showing.Get(); }

}  // namespace kestrel
