/*
 * Runs a whole tournament from folder setup to written summary. After the checks and the cache
 * build, worker threads draw match indices from one atomic counter, and each waits on its own game
 * process. Outcomes go into a vector by plan index, while the output lines, the log and the
 * progress count share a mutex. The summary is computed only after every worker has joined.
 */
#include "apps/kestrel-tournament/TournamentRunner.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "apps/kestrel-tournament/MatchProcess.h"
#include "apps/kestrel-tournament/SummaryPlot.h"

namespace kestrel::tournament {

namespace fs = std::filesystem;

TournamentSummary RunTournament(const TournamentOptions& options, const std::string& kestrel, std::ostream& log,
                                std::string& error) {
    const fs::path out = options.outDir;
    std::error_code ec;
    fs::create_directories(out, ec);
    std::ofstream lines(out / "matches.jsonl", std::ios::trunc);
    if (ec || !lines) {
        error = "cannot write in the folder " + out.string();
        return {};
    }
    if (!fs::is_regular_file(kestrel, ec)) {
        error = "no game binary at " + kestrel;
        return {};
    }
    // Built once before the matches start, so no two matches build the same mesh at once.
    const fs::path shared = out / "shared";
    if (!WarmNavigationCache(kestrel, shared, error)) return {};

    const std::vector<PlannedMatch> plan = PlanTournament(options);
    // hardware_concurrency may return 0 when the count is unknown; max keeps at least one worker.
    const int jobs = std::max(1, options.jobs > 0 ? options.jobs : int(std::thread::hardware_concurrency()));
    // Sized up front so that workers write to different elements without a lock and no
    // reallocation moves them.
    std::vector<MatchOutcome> outcomes(plan.size());
    std::atomic<size_t> next{0};
    std::mutex written;
    int done = 0;
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&](int id) {
        // The atomic increment gives each index to exactly one worker; a value past the end of the
        // plan ends the loop.
        for (size_t i = next++; i < plan.size(); i = next++) {
            outcomes[i] = PlayMatch(kestrel, plan[i], out / "work" / std::to_string(id), shared / "navmesh");
            std::lock_guard<std::mutex> lock(written);
            // Lines appear in the order matches end, not in plan order; the index in each line
            // tells them apart. Flushing makes finished matches readable while others still run.
            lines << outcomes[i].JsonLine() << "\n" << std::flush;
            ++done;
            if (!outcomes[i].error.empty())
                log << "match " << plan[i].index << " (" << plan[i].map << ", seed " << plan[i].seed
                    << "): " << outcomes[i].error << "\n";
            else if (done % 50 == 0 || done == int(plan.size()))
                log << done << " of " << plan.size() << " matches played\n";
        }
    };
    std::vector<std::thread> workers;
    for (int id = 0; id < std::min<int>(jobs, int(plan.size())); ++id) workers.emplace_back(worker, id);
    for (std::thread& w : workers) w.join();
    fs::remove_all(out / "work", ec);

    TournamentSummary summary = TournamentSummary::Of(outcomes);
    // Set before Table is called, which leaves out its timing line when this is 0. The clock
    // started after the cache build, so that time is not included.
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(out / "summary.txt", std::ios::trunc) << summary.Table();
    std::string plotError;
    if (!SummaryPlot::Write(summary, (out / "summary.png").string(), plotError)) log << plotError << "\n";
    return summary;
}

}  // namespace kestrel::tournament
