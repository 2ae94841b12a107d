#pragma once

#include <string>

namespace kestrel {

// The user-profile side of the analytics service; `Util`'s attribute helpers send through it.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void IncreaseProfileCounter(const std::string& key, double delta) = 0;
    virtual void SetProfileString(const std::string& key, const std::string& value) = 0;
    virtual void SetProfileNumber(const std::string& key, double value) = 0;
};

}  // namespace kestrel
