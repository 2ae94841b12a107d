/*
 * Formats a local date with the short-date pattern of the device culture. Today passes the local
 * clock through Of, so both give one day the same text.
 */
#include "game/progression/statistics/DayKey.h"

#include "game/foundation/DeviceCulture.h"

namespace kestrel {

std::string DayKey::Of(const engine::DateTime& localDate) {
    return engine::WallClock::ShortDate(localDate, DeviceCulture::ShortDatePattern());
}

std::string DayKey::Today() {
    return Of(engine::WallClock::LocalNow());
}

}  // namespace kestrel
