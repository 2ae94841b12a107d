/*
 * Command line entry of the tournament: it parses the options, finds the game binary, runs the
 * matches and prints the table. Progress and errors go to standard error, so standard output
 * carries only the table or the help text. Exit code 2 means bad options; 1 means that the run
 * could not start, a match failed or the totals disagree.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/kestrel-tournament/TournamentRunner.h"

int main(int argc, char** argv) {
    using namespace kestrel::tournament;
    ParsedTournament parsed = ParseTournamentOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "kestrel-tournament: " << parsed.error << "\n" << TournamentUsage();
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << TournamentUsage();
        return 0;
    }
    std::string kestrel = parsed.options.kestrel;
    if (kestrel.empty()) {
        std::error_code ec;
        // On Linux this link names the running program, so /opt/bin/kestrel-tournament leads to
        // /opt/bin/kestrel whatever the working directory is.
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        kestrel = (self.parent_path() / "kestrel").string();
    }
    std::string error;
    TournamentSummary summary = RunTournament(parsed.options, kestrel, std::cerr, error);
    if (!error.empty()) {
        std::cerr << "kestrel-tournament: " << error << "\n";
        return 1;
    }
    std::cout << summary.Table();
    std::string why;
    if (!summary.Consistent(why)) {
        std::cerr << "kestrel-tournament: the summary does not add up: " << why << "\n";
        return 1;
    }
    return summary.failed == 0 ? 0 : 1;
}
