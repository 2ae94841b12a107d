/*
 * Runs a program as a child process and talks to it as a client would. ServerRun starts the
 * process with its log in a file, finds ports by polling that log, and collects the exit code. A
 * Greeter says hello over one connection and records the answer or the disconnect, and PumpUntil
 * services a group of them until a condition holds for the whole group. Wait for the port first,
 * then give each Greeter a transport before pumping it, as Service uses the pointer unchecked.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"
#include "tests/support/KestrelProcess.h"
#include "tests/support/TempDir.h"

namespace kestrel::rooms {

using namespace std::chrono_literals;

// kestrel-server as a user starts it, its standard error in a file.
class ServerRun {
public:
    ServerRun(const test::TempDir& dir, const std::vector<std::string>& options, const std::string& binary = KESTREL_SERVER_BINARY)
        : pid(test::StartKestrel(binary, dir / "server.log", options)), log(dir / "server.log") {}
    ~ServerRun() {
        // WaitForExit sets pid to 0 once it has reaped the child. Without this test, kill(0,
        // SIGKILL) would hit the whole process group, the test itself included.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The port a line "<role> listening on ADDRESS:PORT" names, once the log has it.
    std::uint16_t WaitForPort(const std::string& role) { return WaitForPortAfter(role + " listening on "); }
    std::uint16_t WaitForPortAfter(const std::string& mark) {
        // 500 tries with 10 ms between them give the process about five seconds.
        for (int i = 0; i < 500; ++i) {
            const std::string text = test::ReadFile(log);
            const std::size_t at = text.find(mark);
            const std::size_t colon = at == std::string::npos ? at : text.find(':', at + mark.size());
            if (colon != std::string::npos && colon + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[colon + 1])))
                return static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    // The exit code once it has exited, bounded; -1 when it did not or died of a signal.
    int WaitForExit() {
        for (int i = 0; i < 500 && pid > 0; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The pid is the system's to reuse once the child is reaped, so it is forgotten
                // here. A second call then returns -1 at once.
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    pid_t pid = 0;
    std::filesystem::path log;
};

struct Greeter {
    std::unique_ptr<ClientTransport> transport;
    bool accepted = false;
    DisconnectCause cause = DisconnectCause::None;
    bool gone = false;

    void Service() {
        std::vector<TransportEvent> events;
        transport->Service(1, events);
        for (const TransportEvent& event : events) {
            // Being connected is not yet being accepted: the hello goes out only now, and the
            // server's Accept sets the flag later.
            if (event.type == TransportEventType::Connected) {
                std::vector<std::uint8_t> bytes;
                MessageEncoder().Encode(WriteHello({kRoomsProtocolVersion, "kestrel", "Ana"}), bytes);
                transport->Send(Channel::Reliable, bytes);
            } else if (event.type == TransportEventType::Received) {
                Message message;
                // Decode gives a true value on failure, hence the negation. The flag is only ever
                // set, so later messages do not clear it.
                accepted |= !MessageDecoder().Decode(event.payload, MessageSource::Server, message) &&
                            message.opCode == static_cast<std::uint16_t>(OpCode::Accept);
            } else {
                gone = true;
                cause = event.cause;
            }
        }
    }
};

// A plain function pointer takes only lambdas that capture nothing. Each round services every
// greeter, even after one was found not done, so no connection starves while another is waited
// for.
inline bool PumpUntil(std::vector<Greeter>& greeters, bool (*done)(const Greeter&)) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (int round = 0; round < 3000 && std::chrono::steady_clock::now() < deadline; ++round) {
        bool all = true;
        for (Greeter& g : greeters) {
            g.Service();
            all = all && done(g);
        }
        if (all) return true;
    }
    return false;
}

}  // namespace kestrel::rooms
