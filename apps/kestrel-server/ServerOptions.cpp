/*
 * Turns the command line into settings, a help flag and an error text. The arguments are walked
 * twice: first each config file is laid over the defaults, then the single options go over that,
 * and at the end the combined settings are checked for an unknown log level and clashing ports.
 * The first fault ends the work, so a caller must look at error before using the settings, which
 * may be half filled. The list must not hold the program's name, which would be refused as an
 * unknown option.
 */
#include "apps/kestrel-server/ServerOptions.h"

#include <charconv>

#include <spdlog/common.h>

namespace kestrel::server {
namespace {

// Leaves out untouched on failure. Signs and spaces are refused because from_chars takes neither
// for an unsigned number.
bool ParsePort(const std::string& text, std::uint16_t& out) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check makes the whole text count: 7350x stops at the x and fails. 70000 fits an
    // unsigned and is caught by the range test.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 65535) return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

// The defaults quoted here are typed by hand; the ones that apply are the initialisers in
// ServerSettings, so a change there needs one here too.
std::string ServerUsage() {
    return "usage: kestrel-server [options]\n"
           "  --port N          the room service's UDP port (default 7350; 0: any free one)\n"
           "  --chat-port N     the chat service's UDP port (default 7351; 0: any free one)\n"
           "  --bind ADDRESS    the address both listen on (default 127.0.0.1; 0.0.0.0 for every one)\n"
           "  --config FILE     JSON settings: ports, bind, appId, maxPeers, maxPeersPerAddress, logLevel,\n"
           "                    linkKey (64 hex digits; a random key each start when absent), chat limits\n"
           "                    (chat.maxTextBytes, maxSubscriptions, emptyChannelLingerSeconds, publishPerSecond,\n"
           "                    publishBurst, publishAbuseStrikes) and the room policy (rooms)\n"
           "  --role R          all (default: every role here, no Redis), master (lobby and the host\n"
           "                    directory), room (a room host registered in the directory) or chat\n"
           "  --redis HOST:PORT the directory's Redis for master and room (default 127.0.0.1:6379)\n"
           "  --host-id ID      a room host's name in the directory (default <machine>-<port>)\n"
           "                    (the file also takes role, redis, redisPassword, hostId, advertise,\n"
           "                    heartbeatMs, hostTtlMs)\n"
           "  --log-level L     trace, debug, info, warn, error or off (default info)\n"
           "  --help            this text\n"
           "Command-line options win over the file. SIGINT or SIGTERM closes every connection and exits 0.\n";
}

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptionsResult result;
    // Returns a copy of the result as it stands, with the settings read so far and the reason.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    // Adding to i instead of subtracting from size() keeps an empty list from wrapping round.
    // Several files apply in turn, a later one over an earlier one. A last --config with no file
    // is passed over here and refused in the second walk.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--config") continue;
        if (!ReadServerConfig(args[i + 1], result.settings, result.error)) return result;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad option beside it still sets error.
            result.showHelp = true;
        } else if (a == "--port") {
            if (!value(v) || !ParsePort(v, result.settings.port)) return fail("--port needs a port from 0 to 65535");
        } else if (a == "--chat-port") {
            if (!value(v) || !ParsePort(v, result.settings.chatPort)) return fail("--chat-port needs a port from 0 to 65535");
        } else if (a == "--bind") {
            if (!value(result.settings.bindAddress) || result.settings.bindAddress.empty()) return fail("--bind needs an address");
        } else if (a == "--config") {
            // The file was applied in the first walk; its name is only consumed here.
            if (!value(v)) return fail("--config needs a file");
        } else if (a == "--role") {
            // A missing value and an unknown word both end as nullopt and share one message.
            const auto role = value(v) ? ParseProcessRole(v) : std::nullopt;
            if (!role) return fail("--role needs all, master, room or chat");
            result.settings.role = *role;
        } else if (a == "--redis") {
            const auto endpoint = value(v) ? rooms::ParseRedisEndpoint(v) : std::nullopt;
            if (!endpoint) return fail("--redis needs HOST:PORT");
            result.settings.redis = *endpoint;
        } else if (a == "--host-id") {
            if (!value(result.settings.hostId) || !rooms::IsPlainHostId(result.settings.hostId))
                return fail("--host-id needs a plain name (letters, digits, '.', '_', '-')");
        } else if (a == "--log-level") {
            if (!value(result.settings.logLevel)) return fail("--log-level needs a level");
        } else {
            return fail("unknown option " + a + " (see --help)");
        }
    }
    const auto level = spdlog::level::from_str(result.settings.logLevel);
    // from_str answers off for a name it doesn't know, so off counts only if it was really
    // written: "loud" comes back as off and is refused. Coming after both walks, this covers a
    // level from the file as well.
    if (level == spdlog::level::off && result.settings.logLevel != "off")
        return fail("log level " + result.settings.logLevel + " is none of trace, debug, info, warn, error, off");
    // Only the role all opens both ports in one process. Two zeros are no clash, since the system
    // picks each port.
    if (result.settings.role == ProcessRole::All && result.settings.port != 0 && result.settings.port == result.settings.chatPort)
        return fail("the room service and the chat need two ports");
    return result;
}

}  // namespace kestrel::server
