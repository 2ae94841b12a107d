/*
 * Turns the command line into an AppOptions record or a single error message. ParseAppOptions
 * walks the arguments once, checks values as it reads them, and after the last one lets
 * CheckCombination judge the options against each other. The first problem met ends the parse, and
 * its text goes back in ParseResult::error beside the options already filled in.
 * SplitServerAddress serves twice: during the parse for the port limit, and later in RunKestrel
 * for the host and ports. AppUsage is kept by hand, so a new option needs its line there too.
 */
#include "apps/kestrel/AppOptions.h"

#include <charconv>
#include <sstream>

#include "game/profile/NicknameRule.h"

namespace kestrel::app {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves p short of the end and fails. Empty text, a leading plus and overflow fail as well.
// Callers test the result before they read out, which a failure may leave unset.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stof throws on empty text, on text that is no number and on a value out of range; the catch
// turns these into false. "0.5s" converts 3 of 4 characters and fails on used. "nan" and "inf" do
// convert, so callers check the range.
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// HOST:PORT with a host name, an IPv4 address or a bracketed IPv6 address, and a port 1-65535.
bool IsHostAndPort(const std::string& s) {
    // The last colon splits host and port, because a bracketed host has colons of its own:
    // "[a:b]:7" gives "[a:b]" and 7. Without brackets "a:b:7" gives the host "a:b", which the
    // character list at the end refuses.
    auto colon = s.rfind(':');
    // A colon at 0 means an empty host; refusing it here keeps the front() calls below on a
    // non-empty string.
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = s.substr(0, colon);
    long long port;
    if (!ParseInt(s.substr(colon + 1), port) || port < 1 || port > 65535) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        // The search starts behind the opening bracket and has to stop exactly at the closing one:
        // in "[a:b]" that is index 4 of 5 characters.
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    if (host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
    return host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
           std::string::npos;
}

// The menu's rule for nicknames: 4 to 20 characters, the first not a digit.
bool IsNickname(const std::string& name) { return NicknameRule::IsValid(name); }

// Options that each parse but cannot go together, or ask for what the game cannot do yet.
std::string CheckCombination(const AppOptions& o) {
    // The first rule broken gives the message, so with several conflicts the user sees them one
    // run at a time.
    if (!o.server.empty() && !o.online) return "--server needs --online (it names the room service to play on)";
    if (o.timeScale > 0 && !(o.headless && o.online))
        return "--time-scale paces headless online clients only; it needs --headless and --online";
    if (!o.map.empty() && !o.viewMap.empty()) return "--map and --view-map cannot go together";
    if (!o.viewMap.empty() && o.demo == "render") return "--view-map and --demo cannot go together";
    if (!o.screenshot.empty() && o.headless) return "--screenshot needs a window; it cannot go with --headless";
    if (o.matches > 0 && o.autopilot.empty()) return "--matches needs --autopilot (the menu pilot plays them)";
    // Online the menu pilot joins a room of the map given; offline --map starts a match at once.
    if (o.matches > 0 && !o.map.empty() && !o.online) return "--matches starts at the menu; it cannot go with --map";
    if (o.matches > 0 && (!o.viewMap.empty() || o.demo == "render"))
        return "--matches plays from the menu; it cannot go with --view-map or --demo";
    if (!o.pilotShots.empty() && (o.matches == 0 || o.headless))
        return "--pilot-shots needs --matches and a window (not --headless)";
    if (o.quiet && o.verbose) return "--quiet and --verbose cannot go together";
    return "";
}

}  // namespace

// For "arena:7000" this gives the host "arena", room port 7000 and chat port 7001. Text without a
// colon gives an empty record, and a bad port gives the host with both ports left at 0.
ServerAddress SplitServerAddress(const std::string& server) {
    ServerAddress address;
    const auto colon = server.rfind(':');
    if (colon == std::string::npos) return address;
    address.host = server.substr(0, colon);
    // ENet takes a bracketed address without its brackets.
    if (address.host.size() > 2 && address.host.front() == '[') address.host = address.host.substr(1, address.host.size() - 2);
    long long port = 0;
    if (!ParseInt(server.substr(colon + 1), port) || port < 1 || port > 65535) return address;
    address.roomPort = static_cast<std::uint16_t>(port);
    // 65535 + 1 does not fit in 16 bits, so the chat port becomes 0; ParseAppOptions refuses that
    // room port beforehand.
    address.chatPort = port < 65535 ? static_cast<std::uint16_t>(port + 1) : 0;
    return address;
}

// A raw string, so its spaces and line breaks are printed as they stand. RunKestrel sends it to
// standard output for --help and to standard error after a parse error.
std::string AppUsage() {
    return R"(usage: kestrel [options]
  --headless               no window and no sound; frames run as fast as the CPU allows
                           (online they keep to the wall clock: see --time-scale)
  --data-dir DIR           where the store, logs and shared pictures live
  --seed N                 seed of the random generator
  --frames N               run N frames, then exit
  --frame-time S           seconds per headless frame, 0.001 to 1 (default 1/60)
  --verbose                the game's own lines on standard error too (they always go to
                           kestrel.log in the data folder)
  --quiet                  only warnings and errors on standard error (the default)
  --map ID                 start a match on this map ("desert_2"); with --online and
                           --matches, the map whose room the menu pilot joins
  --mode classic|gungame   the match's mode
  --team ct|t              the local player's side
  --online                 play online: the menu's multiplayer screens on the room
                           service of --server, or without it on one started in this
                           process on free loopback ports (logged, for others to join)
  --autopilot[=desktop|touch]  an AI pilot plays the local player
  --results FILE           write the match results as JSON at its end and exit (with
                           --matches, a JSON array of one document per match)
  --matches N              with --autopilot and no --map: start at the menu and play N
                           whole matches by tapping through the screens, then exit;
                           with --online: multiplayer, a map twice, the room and its
                           countdown, the match and the online results
  --pilot-shots DIR        with --matches and a window: the screen before each of the
                           pilot's taps, and the match now and then, as PNG files in DIR
  --server HOST:PORT       with --online: the room service to play on (kestrel-server;
                           its chat on PORT + 1); no room service starts in the process
  --time-scale S           with --headless --online: game time runs at S times wall
                           time (default 1); rooms meet only clients of the same pace
  --nickname NAME          the player's nickname: 4 to 20 characters, the first not a digit
  --screenshot FILE        save the last frame as PNG (with --frames; needs a window)
  --demo render            the renderer's demo scene
  --view-map ID            fly over a map with its markers
  --size WxH               window size (default 1334x750)
  --fullscreen             fullscreen window
  --no-ads                 show no house ads (headless runs never show them)
  --check-content          validate every map and record, then exit
  --version                print the version
  --help                   this text
)";
}

ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool inlineValue = false;
        // Only text that starts with "--" is split, and at its first equals sign, so
        // "--results=a=b.json" gives the value "a=b.json". rfind with position 0 tests the start
        // alone.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the option's value: the text after the equals sign, or else the following
        // argument, whatever it looks like, so "--seed -1" reaches the range check. Moving i on
        // here keeps the loop from reading that value as an option. False means the command line
        // ended too early.
        auto next = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--online") {
            o.online = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--autopilot") {
            // A bare --autopilot means desktop and does not look at the following argument, so
            // touch has to be written --autopilot=touch. An equals sign with nothing after it
            // gives empty text and fails.
            o.autopilot = inlineValue ? value : "desktop";
            if (o.autopilot != "desktop" && o.autopilot != "touch") return fail("--autopilot takes desktop or touch");
        } else if (a == "--data-dir") {
            if (!next(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--seed") {
            long long n;
            // The order matters: n has no value until ParseInt succeeds. The limit is the largest
            // uint32_t, so the cast below loses nothing.
            if (!next(v) || !ParseInt(v, n) || n < 0 || n > 0xffffffffLL) return fail("--seed needs a number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
            // 0 is a valid seed and also the default, so a separate flag has to tell RunKestrel
            // that one was given.
            o.seedGiven = true;
        } else if (a == "--frames") {
            long long n;
            if (!next(v) || !ParseInt(v, n) || n < 0 || n > 1000000000LL) return fail("--frames needs a number of frames");
            o.frames = static_cast<int>(n);
        } else if (a == "--frame-time") {
            // The comparisons are negated because NaN fails both of them: "nan" passes ParseFloat,
            // but !(NaN >= 0.001) is true and it is refused here. --time-scale is checked the same
            // way.
            if (!next(v) || !ParseFloat(v, o.frameTime) || !(o.frameTime >= 0.001f) || !(o.frameTime <= 1.f))
                return fail("--frame-time needs seconds from 0.001 to 1");
        } else if (a == "--matches") {
            long long n;
            if (!next(v) || !ParseInt(v, n) || n < 1 || n > 100000) return fail("--matches needs a number from 1 to 100000");
            o.matches = static_cast<int>(n);
        } else if (a == "--pilot-shots") {
            if (!next(o.pilotShots) || o.pilotShots.empty()) return fail("--pilot-shots needs a folder");
        } else if (a == "--map") {
            if (!next(o.map) || o.map.empty()) return fail("--map needs a map id");
        } else if (a == "--mode") {
            if (!next(o.mode) || (o.mode != "classic" && o.mode != "gungame")) return fail("--mode takes classic or gungame");
        } else if (a == "--team") {
            if (!next(o.team) || (o.team != "ct" && o.team != "t")) return fail("--team takes ct or t");
        } else if (a == "--results") {
            if (!next(o.results) || o.results.empty()) return fail("--results needs a file");
        } else if (a == "--server") {
            if (!next(o.server) || !IsHostAndPort(o.server)) return fail("--server needs HOST:PORT");
            if (SplitServerAddress(o.server).roomPort == 65535)
                return fail("--server needs a port below 65535 (its chat listens on the next one)");
        } else if (a == "--time-scale") {
            if (!next(v) || !ParseFloat(v, o.timeScale) || !(o.timeScale >= 0.1f) || !(o.timeScale <= 50.f))
                return fail("--time-scale needs a factor from 0.1 to 50");
        } else if (a == "--nickname") {
            if (!next(o.nickname) || !IsNickname(o.nickname))
                return fail("--nickname needs 4 to 20 characters, the first not a digit");
        } else if (a == "--screenshot") {
            if (!next(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
        } else if (a == "--demo") {
            if (!next(o.demo) || o.demo != "render") return fail("--demo takes render");
        } else if (a == "--view-map") {
            if (!next(o.viewMap) || o.viewMap.empty()) return fail("--view-map needs a map id");
        } else if (a == "--size") {
            long long w, h;
            // A missing value takes the same path as a value without an x. "1334x750" splits at
            // index 4 into 1334 and 750; "800x" fails on its empty height.
            auto x = next(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                return fail("--size takes WIDTHxHEIGHT");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option " + args[i]);
        }
    }
    // This waits until the last argument is read, so the order of options does not matter:
    // --server may stand before --online.
    if (std::string error = CheckCombination(o); !error.empty()) return fail(error);
    return r;
}

}  // namespace kestrel::app
