/*
 * Runs the server in the foreground: options are parsed, a stderr logger is built, the server is
 * started, and the main thread then sleeps until SIGINT or SIGTERM asks it to stop. Exit code 2
 * means bad options, 1 a failed start or a server that reports failure after stopping, and 0 a
 * normal end or a help request.
 */
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "apps/kestrel-server/ServerOptions.h"
#include "apps/kestrel-server/ServerProcess.h"

int main(int argc, char** argv) {
    using namespace kestrel::server;
    const ServerOptionsResult parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kestrel-server: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }
    auto logger = spdlog::stderr_color_mt("kestrel-server");
    logger->set_level(spdlog::level::from_str(parsed.settings.logLevel));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");
    logger->flush_on(spdlog::level::info);

    // The signals wait for this thread's sigwait; the roles' threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before Start, as threads take their mask at creation. A signal arriving during the
    // start stays pending until sigwait collects it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    auto server = ServerProcess::Start(parsed.settings, logger, error);
    if (!server) {
        logger->error("cannot start: {}", error);
        return 1;
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    logger->info("{}: closing every connection", signal == SIGINT ? "SIGINT" : "SIGTERM");
    server->Stop();
    logger->info("stopped");
    return server->Failed() ? 1 : 0;
}
