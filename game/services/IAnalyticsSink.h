#pragma once

#include <string>

#include "game/foundation/IAnalyticsService.h"
#include "game/services/AnalyticsParams.h"

namespace kestrel {

// The analytics backend behind `Analytics`: named events, the user profile and a flush.
class IAnalyticsSink : public IAnalyticsService {
public:
    virtual void SendEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void Flush() {}
};

}  // namespace kestrel
