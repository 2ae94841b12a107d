/*
 * Checks the clients' results documents against each other with gtest expectations.
 * ExpectAWholeClassicMatch checks exit codes, has ExpectOneStory compare the documents through
 * CountsOf, then tests the returned one against the rules of a classic match. Failed expectations
 * don't stop the run, so one call can report several mismatches.
 */
#include "tests/support/OnlineMatchStory.h"

#include <gtest/gtest.h>

namespace kestrel::test {

PlayerCounts CountsOf(const nlohmann::json& doc) {
    PlayerCounts counts;
    // A nickname seen twice keeps only its last entry, so the map ends up smaller than the player
    // list.
    for (const auto& p : doc["players"]) counts[p["nickname"]] = {p["kills"], p["deaths"]};
    return counts;
}

int Sum(const PlayerCounts& counts, bool kills) {
    int sum = 0;
    for (const auto& [name, kd] : counts) sum += kills ? kd.first : kd.second;
    return sum;
}

nlohmann::json ExpectOneStory(const std::vector<OnlineClientRun>& runs, int expectedDocuments) {
    int documents = 0;
    const nlohmann::json* first = nullptr;
    for (const OnlineClientRun& run : runs) {
        // A run without a document is skipped here and shows up in the final count instead.
        if (!run.document) continue;
        SCOPED_TRACE(run.name);
        const nlohmann::json& doc = *run.document;
        ++documents;
        EXPECT_EQ(doc["online"], true);
        EXPECT_EQ(doc["ending"], "finished") << run.log;
        if (!first) {
            first = &doc;
            continue;
        }
        EXPECT_EQ(doc["mode"], (*first)["mode"]);
        EXPECT_EQ(doc["rounds"], (*first)["rounds"]);
        EXPECT_EQ(doc["ctWins"], (*first)["ctWins"]);
        EXPECT_EQ(doc["tWins"], (*first)["tWins"]);
        EXPECT_EQ(CountsOf(doc), CountsOf(*first));
    }
    EXPECT_EQ(documents, expectedDocuments);
    return first ? *first : nlohmann::json{};
}

nlohmann::json ExpectAWholeClassicMatch(const std::vector<OnlineClientRun>& runs) {
    for (const auto& run : runs) EXPECT_EQ(run.status, 0) << run.name;
    const int clients = static_cast<int>(runs.size());
    const nlohmann::json doc = ExpectOneStory(runs, clients);
    // Null means no client left a document, so there are no fields to read below.
    if (doc.is_null()) return doc;
    EXPECT_EQ(doc["mode"], "classic");
    EXPECT_EQ(doc["rounds"], 8);
    EXPECT_EQ(doc["ctWins"].get<int>() + doc["tWins"].get<int>(), 8);
    const PlayerCounts counts = CountsOf(doc);
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(clients));
    // Each kill is one death; the rest of the deaths are the bomb's, falls and team damage.
    EXPECT_GT(Sum(counts, true), 0);
    // For example, 5 kills with 7 deaths pass, 7 kills with 5 deaths fail.
    EXPECT_LE(Sum(counts, true), Sum(counts, false));
    return doc;
}

}  // namespace kestrel::test
