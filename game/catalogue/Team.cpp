/*
 * Turns a team into its short text.
 */
#include "game/catalogue/Team.h"

namespace kestrel {

std::string_view ToString(Team team) {
    switch (team) {
        case Team::CT:
            return "CT";
        case Team::T:
            return "T";
        case Team::Null:
            return "NULL";
    }
    // Reached only by an integer outside the enum.
    return "NULL";
}

}  // namespace kestrel
