/*
 * Starts redis-server as a child process and counts it as ready once a RedisHostDirectory can
 * connect, so a test does not race the server's startup. The constructor does not throw or assert
 * on failure: callers check Ready and print Log. Stop ends and reaps the child, and the destructor
 * calls it too.
 */
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "rooms/directory/RedisHostDirectory.h"
#include "tests/support/FreePort.h"
#include "tests/support/KestrelProcess.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {

// Debian's redis-server on a free loopback port, its files in a temp dir, nothing kept on disk;
// stopped with the fixture.
class RedisServer {
public:
    explicit RedisServer(std::uint16_t port = FreeTcpPort(), std::string password = {})
        : port(port), password(std::move(password)) {
        std::vector<std::string> options = {
            "--port", std::to_string(port), "--bind",      "127.0.0.1", "--save", "", "--appendonly", "no",
            "--dir",  dir.Path().string(),  "--daemonize", "no"};
        // this-> is needed: the plain name is the constructor's parameter, already moved from.
        if (!this->password.empty()) options.insert(options.end(), {"--requirepass", this->password});
        pid = StartKestrel("/usr/bin/redis-server", dir / "redis.log", options);
        std::string error;
        // Tries for about 5 seconds, 10 ms apart; a child that did not start skips the loop and
        // leaves ready false.
        for (int i = 0; i < 500 && pid > 0; ++i) {
            if (rooms::RedisHostDirectory::Connect(Endpoint(), "probe", error)) {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~RedisServer() { Stop(); }

    void Stop() {
        // Makes a second call harmless, such as the destructor's after an explicit Stop. pid is
        // zeroed once the child is reaped because the system may then give that number to another
        // process.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Allows about 3 seconds for an orderly exit before SIGKILL, after which the blocking wait
        // cannot hang on a server that ignores SIGTERM.
        for (int i = 0; i < 300; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }

    rooms::RedisEndpoint Endpoint() const { return {"127.0.0.1", port, password}; }
    bool Ready() const { return ready; }
    std::string Log() const { return ReadFile(dir / "redis.log"); }

private:
    // Members go after the destructor body has run, so the server has exited before its directory
    // object is destroyed.
    TempDir dir;
    std::uint16_t port;
    std::string password;
    pid_t pid = 0;
    bool ready = false;
};

}  // namespace kestrel::test
