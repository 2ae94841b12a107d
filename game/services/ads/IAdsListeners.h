/*
 * Defines the answers to the three kinds of request an ad service takes. Initialisation and
 * loading each have a success and a failure callback, while a show has a course of its own.
 */
#pragma once

#include <string>

#include "game/services/ads/AdShowCompletionState.h"

namespace kestrel {

// What the ad service calls back. Every callback but the initialisation's names its placement.
class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& message) = 0;
};

class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& message) = 0;
};

// With HouseAds, a show gets either OnShowFailure alone or OnShowStart and later OnShowComplete,
// unless the listener is forgotten in between.
class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnShowFailure(const std::string& placement, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, AdShowCompletionState state) = 0;
};

}  // namespace kestrel
