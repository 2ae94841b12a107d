/*
 * Serves bot names from one fixed table that is built once and then shared read-only by all
 * callers.
 */
#include "game/catalogue/Nicknames.h"

#include "engine/time/Random.h"

namespace kestrel {

const std::vector<std::string>& Nicknames::All() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference handed out stays valid and later calls copy nothing.
    static const std::vector<std::string> pool = {
        "James",     "Mary",      "John",    "Patricia", "Robert",  "Jennifer", "Michael", "Linda",
        "William",   "Elizabeth", "David",   "Barbara",  "Richard", "Susan",    "Joseph",  "Jessica",
        "Thomas",    "Sarah",     "Charles", "Karen",    "Daniel",  "Margaret", "Matthew", "Lisa",
        "Anthony",   "Betty",     "Donald",  "Dorothy",  "Mark",    "Sandra",   "Paul",    "Ashley",
        "Steven",    "Kimberly",  "Andrew",  "Donna",    "Kenneth", "Emily",    "Joshua",  "Michelle",
        "George",    "Carol",     "Kevin",   "Amanda",   "Brian",   "Melissa",  "Edward",  "Deborah",
        "Ronald",    "Stephanie", "Timothy", "Rebecca",  "Jason",   "Laura",    "Jeffrey", "Sharon",
        "Ryan",      "Cynthia",   "Jacob",   "Kathleen", "Gary",    "Helen",    "Eric",    "Shirley",
        "Stephen",   "Angela",    "Larry",   "Brenda",   "Justin",  "Pamela",   "Scott",   "Nicole",
        "Christina", "Zachary",   "Joan",    "Walter",   "Evelyn",  "Kyle",     "Lauren",  "Harold",
        "Judith",    "Carl",      "Olivia",  "Jeremy",   "Frances", "Keith",    "Martha",  "Roger",
        "Cheryl",    "Gerald",    "Megan",   "Ethan",    "Andrea",  "Arthur",   "Hannah",  "Sophia",
        "Philip",    "Alexis",    "Bobby",   "Lori",     "Johnny",  "Kayla",    "Bradley", "Jane"};
    return pool;
}

std::string Nicknames::GetRandomNickName() {
    const auto& pool = All();
    // The pool's size is passed as the upper bound, so the draw relies on Range leaving that bound
    // out: with 104 names the index runs from 0 to 103. Passing size - 1 would make the last name
    // unreachable.
    return pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
}

}  // namespace kestrel
