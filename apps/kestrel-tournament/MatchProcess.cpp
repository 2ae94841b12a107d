/*
 * Runs the game binary as a child process and turns what it leaves behind into a result. PlayMatch
 * prepares a data folder, calls Run, then reads either the results file or the last log line,
 * depending on the exit code. WarmNavigationCache uses the same Run for a content check, and has
 * to succeed before matches link to the cache it fills. Problems are handed back as text in an
 * error string.
 */
#include "apps/kestrel-tournament/MatchProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace kestrel::tournament {

namespace fs = std::filesystem;

namespace {

struct ProcessEnd {
    int exitCode = -1;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    std::string error;
};

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

// Runs `program` with `args`, its standard output and error into `log`; no shell in between.
ProcessEnd Run(const std::string& program, const std::vector<std::string>& args, const fs::path& log) {
    // Starts with exit code -1, which stays in place when the spawn fails or a signal ends the
    // child; `error` is filled in both cases.
    ProcessEnd end;
    std::vector<char*> argv;
    // The array borrows the strings' own buffers, so `program` and `args` must stay alive and
    // unchanged until posix_spawn returns.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so standard output already points at the log
    // when it is duplicated here. Both streams then share one file offset and do not overwrite
    // each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so strerror gets that value and not errno.
    if (spawned != 0) {
        end.error = "cannot start " + program + ": " + std::strerror(spawned);
        return end;
    }
    int status = 0;
    rusage usage{};
    // A signal handled by this process can interrupt the wait; calling again keeps the child from
    // being left unreaped. wait4 also fills in the processor time of this one child.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    end.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    else end.error = "the game died by signal " + std::to_string(WTERMSIG(status));
    return end;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last line the game wrote, for the reason of a failure.
std::string LastLine(const fs::path& log) {
    // Trailing newlines go first, or the last line would come out empty: "a\nb\n" becomes "a\nb"
    // and gives "b". Text without a newline is returned whole.
    std::string text = ReadAll(log);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    auto from = text.rfind('\n');
    return from == std::string::npos ? text : text.substr(from + 1);
}

}  // namespace

std::string MatchOutcome::JsonLine() const {
    engine::Json line = engine::Json::object();
    line["index"] = match.index;
    line["map"] = match.map;
    line["mode"] = match.mode;
    line["seed"] = match.seed;
    line["team"] = match.team;
    line["exit"] = exitCode;
    line["cpuSeconds"] = cpuSeconds;
    line["wallSeconds"] = wallSeconds;
    line["document"] = document ? *document : engine::Json();
    if (!error.empty()) line["error"] = error;
    return engine::json_detail::Dump(line, true);
}

MatchOutcome PlayMatch(const std::string& kestrel, const PlannedMatch& match, const fs::path& work,
                       const fs::path& navCache) {
    MatchOutcome outcome;
    outcome.match = match;
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    // The link target is made absolute because a relative one would be resolved from inside
    // `work`. remove_all deletes the link itself and does not follow it, so clearing `work` leaves
    // the shared cache alone.
    if (!ec) fs::create_directory_symlink(fs::absolute(navCache), work / "navmesh", ec);
    if (ec) {
        outcome.error = "cannot prepare the data folder " + work.string() + ": " + ec.message();
        return outcome;
    }
    const fs::path results = work / "results.json";
    ProcessEnd end = Run(kestrel,
                         {"--headless", "--autopilot", "--map", match.map, "--mode", match.mode, "--team", match.team,
                          "--seed", std::to_string(match.seed), "--data-dir", work.string(), "--results",
                          results.string()},
                         work / "output.log");
    outcome.exitCode = end.exitCode;
    outcome.cpuSeconds = end.cpuSeconds;
    outcome.wallSeconds = end.wallSeconds;
    outcome.error = end.error;
    // Exit code 0 is not enough for success: the results must also parse, otherwise `document`
    // stays empty and an error is set. In the other branch a spawn or signal error from Run is
    // kept, and only a plain non-zero exit is explained by the log's last line.
    if (end.exitCode == 0) {
        outcome.document = engine::json_detail::Parse(ReadAll(results));
        if (!outcome.document) outcome.error = "the results file " + results.string() + " is not JSON";
    } else if (outcome.error.empty()) {
        outcome.error = "the game exited with " + std::to_string(end.exitCode) + ": " + LastLine(work / "output.log");
    }
    // A failed match keeps its folder for a look.
    if (outcome.document) fs::remove_all(work, ec);
    return outcome;
}

bool WarmNavigationCache(const std::string& kestrel, const fs::path& navCacheParent, std::string& error) {
    std::error_code ec;
    fs::create_directories(navCacheParent, ec);
    ProcessEnd end = Run(kestrel, {"--check-content", "--data-dir", navCacheParent.string()},
                         navCacheParent / "check-content.log");
    if (end.exitCode == 0) return true;
    error = end.error.empty() ? "kestrel --check-content failed: " + LastLine(navCacheParent / "check-content.log")
                              : end.error;
    return false;
}

}  // namespace kestrel::tournament
