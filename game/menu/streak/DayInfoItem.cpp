/*
 * Turns one day's record into a short label and a coloured mark.
 */
#include "game/menu/streak/DayInfoItem.h"

#include "engine/time/WallClock.h"

namespace kestrel {

// The order matters: a completed today is shown as complete, and a today still marked NotComplete
// as current rather than missed.
engine::Color DayInfoItem::MarkOf(const DayInfo& info) {
    if (info.status == DayStatus::Complete) return kCompleteColor;
    if (info.dateTime.DayNumber() == engine::WallClock::LocalNow().DayNumber()) return kCurrentColor;
    return info.status == DayStatus::NotComplete ? kNotCompleteColor : kUnknownColor;
}

void DayInfoItem::Refresh(const DayInfo& info) {
    // "Monday" becomes "Mo"; a shorter name is kept whole.
    if (dayNameText) dayNameText->SetText(info.dayName.substr(0, 2));
    if (statusIcon) statusIcon->SetColor(MarkOf(info));
}

}  // namespace kestrel
