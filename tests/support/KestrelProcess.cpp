/*
 * Starts child processes with posix_spawn and collects what they leave behind. StartKestrel only
 * launches, so its caller owns the process id and must wait on it, while RunKestrel and RunProgram
 * block until the child ends. Output travels through files, which ReadFile loads whole.
 */
#include "tests/support/KestrelProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace kestrel::test {

// A file that is missing or cannot be opened gives an empty string, so callers may poll for one
// that is yet to be written.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int StartKestrel(const std::string& binary, const std::filesystem::path& log, const std::vector<std::string>& options) {
    std::vector<std::string> args = {binary};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Truncating drops the text of an earlier run with the same log name.
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

KestrelRun RunKestrel(const std::string& binary, const TempDir& dir, const std::string& name,
                      const std::vector<std::string>& options, const std::filesystem::path& results) {
    std::filesystem::path log = dir / (name + ".log");
    KestrelRun run;
    // When the start fails, the status stays -1, the same as for a child ended by a signal.
    if (const pid_t pid = StartKestrel(binary, log, options); pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (!results.empty()) run.results = ReadFile(results);
    run.log = ReadFile(log);
    return run;
}

int RunProgram(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra entries come first because getenv-style lookups take the first match: with "A=1"
    // here and "A=2" inherited, such a program sees 1.
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -2;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kestrel::test
