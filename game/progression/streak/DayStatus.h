/*
 * The three states of a streak day, with Unknown as the zero value.
 */
#pragma once

namespace kestrel {

enum class DayStatus : int {
    Unknown = 0,
    NotComplete = 1,
    Complete = 2,
};

}  // namespace kestrel
