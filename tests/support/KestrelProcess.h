#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace kestrel::test {

std::string ReadFile(const std::filesystem::path& file);

struct KestrelRun {
    int status = -1;  // exit code, -1 when it died
    std::string results;
    std::string log;  // standard error
};

// Starts the binary at `binary` with `options`, its standard error going to `log`; its process
// id, 0 when it could not start. The caller waits for it.
int StartKestrel(const std::string& binary, const std::filesystem::path& log, const std::vector<std::string>& options);

// The binary at `binary` with `options`; its exit code and standard error (kept as
// `dir`/`name`.log), and the results file when named.
KestrelRun RunKestrel(const std::string& binary, const TempDir& dir, const std::string& name,
                      const std::vector<std::string>& options, const std::filesystem::path& results = {});

// Runs a program found on the PATH with arguments (no shell) and `extraEnv` before the process's
// own environment; its exit status, -1 when it died, -2 when it could not start.
int RunProgram(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {});

}  // namespace kestrel::test
