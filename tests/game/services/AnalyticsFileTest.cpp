/*
 * Writes analytics through AnalyticsFile into a temporary folder and reads the result back as one
 * JSON value per line. The tests cover the layout of a line, the moments at which waiting lines
 * reach the disk, rotation at the size limit and a folder that cannot be created. The last test
 * goes through Analytics itself, with the file installed as its sink.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFile.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

// "2026-12-26T09:41:07.123Z". By hand: std::regex trips a false maybe-uninitialized warning in the
// sanitizer build.
bool IsIsoUtcMillis(const std::string& text) {
    // In the shape a 'd' stands for one digit and other characters stand for themselves. Only the
    // form is checked, not the ranges, so month 99 would pass.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Json::parse throws on a broken line, so reading also proves that each line is complete. The
// ordered JSON type keeps keys as written, which lets the tests compare key order through dump().
// A file that does not exist gives an empty list.
std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path File() const { return dir / AnalyticsFile::kFileName; }
};

TEST_F(AnalyticsFileTest, EachEventAndProfileOperationIsOneLineInItsOrder) {
    AnalyticsFile file(dir.Path());
    file.SendEvent("Game/Start", {{"Online", false}, {"Mode", GameMode::GunGame}, {"Players count", 6}});
    // Quotes and a line break inside a value must be escaped, or this one event would spread over
    // two lines and spoil the count of six.
    file.SendEvent("Shop/Sprays/Buy", {{"Spray", std::string("\"Tiger\"\nline")}, {"Scale", 1.5}});
    file.SendEvent("App launch", {});
    file.IncreaseProfileCounter("played", 1);
    file.SetProfileString("nickname", "Hawk");
    file.SetProfileNumber("coins", 1500);
    file.Flush();

    const std::vector<Json> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["name"], "Game/Start");
    // Enum values are written as their numbers, here GunGame as 1, and the parameters keep the
    // order in which they were passed.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"Online":false,"Mode":1,"Players count":6})");
    EXPECT_EQ(lines[1]["params"]["Spray"], "\"Tiger\"\nline");
    EXPECT_EQ(lines[1]["params"]["Scale"], 1.5);
    EXPECT_EQ(lines[2]["params"], Json::object());
    // The time differs from run to run, so the text is compared from "profile" on. The counter is
    // a floating point value and is written as 1.0.
    EXPECT_EQ(lines[3].dump().substr(lines[3].dump().find("\"profile\"")),
              R"("profile":"played","op":"increment","value":1.0})");
    EXPECT_EQ(lines[4]["op"], "set");
    EXPECT_EQ(lines[4]["value"], "Hawk");
    EXPECT_EQ(lines[5]["value"], 1500.0);
    for (const Json& line : lines) EXPECT_TRUE(IsIsoUtcMillis(line["time"].get<std::string>())) << line;
}

TEST_F(AnalyticsFileTest, LinesWaitForAFlushAFullBatchOrTheEnd) {
    {
        // With a batch size of 3, "a" and "b" wait in memory, "c" completes the batch and writes
        // all three, and "d" is left for the destructor at the end of this block.
        AnalyticsFile file(dir.Path(), AnalyticsFile::kDefaultSizeLimit, 3);
        file.SendEvent("a", {});
        file.SendEvent("b", {});
        EXPECT_FALSE(fs::exists(File())) << "no write per event";
        EXPECT_EQ(file.PendingLines(), 2u);
        file.SendEvent("c", {});
        EXPECT_EQ(ReadLines(File()).size(), 3u) << "a full batch is written";
        EXPECT_EQ(file.PendingLines(), 0u);
        file.SendEvent("d", {});
    }
    const std::vector<Json> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back()["name"], "d") << "the end writes what is left";
}

TEST_F(AnalyticsFileTest, AFullFileIsRotatedKeepingOneOlder) {
    // The time (24 characters), the name (25) and the keys make each line longer than 70 bytes.
    // Twelve lines pass 840 bytes, more than two files of 300 can hold, so the file has to rotate
    // at least twice and the oldest lines are lost.
    AnalyticsFile file(dir.Path(), 300);
    for (int i = 0; i < 12; ++i) {
        file.SendEvent("Main menu/Bottom bar/Shop", {{"i", i}});
        file.Flush();
    }
    const fs::path old = dir / AnalyticsFile::kOldFileName;
    ASSERT_TRUE(fs::exists(old));
    EXPECT_LE(fs::file_size(File()), 300u);
    EXPECT_LE(fs::file_size(old), 300u);
    // Counting the folder's entries shows that a later rotation replaces the old file instead of
    // adding a third.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2);
    EXPECT_EQ(ReadLines(File()).back()["params"]["i"], 11) << "the newest lines are in the current file";
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenWarnsOnceAndKeepsNothing) {
    std::ofstream(dir / "plain").put('x');
    // Capturing begins before the file object exists, so a warning from its constructor would
    // count towards the single one allowed.
    engine::LogCapture log;
    AnalyticsFile file(dir / "plain" / "data");  // under a file: never a folder, even for root
    for (int i = 0; i < 3; ++i) {
        file.SendEvent("Game/Result/Continue", {});
        file.Flush();
        // Lines that cannot be written are discarded at the flush. Keeping them would let memory
        // grow for as long as the folder stays unusable.
        EXPECT_EQ(file.PendingLines(), 0u);
    }
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
}

class InstalledAnalyticsFileTest : public test::GameTest {};

TEST_F(InstalledAnalyticsFileTest, InstallSendsTheConsentedEventsToTheDataFolder) {
    AnalyticsFile& file = AnalyticsFile::Install(dataDir.Path());
    EXPECT_EQ(Analytics::Sink(), &file);
    // Sent before Init, so it must be missing from the names read below.
    Analytics::LogMenuSingleOrMulti();
    Analytics::Init();
    Analytics::LogResultsContinue();
    // An offline game raises two counters, "played_bots" and then "played". The flush after them
    // puts the lines on disk, where they can be read while the sink is still installed.
    Analytics::IncreasePlayedGamesCount(false);  // a flush point
    std::vector<std::string> names;
    // Events carry "name" and profile operations carry "profile", so one list can show the order
    // of both kinds.
    for (const Json& line : ReadLines(dataDir / AnalyticsFile::kFileName))
        names.push_back(line.contains("name") ? line["name"] : line["profile"]);
    EXPECT_EQ(names, (std::vector<std::string>{"App launch", "Game/Result/Continue", "played_bots", "played"}));
}

}  // namespace
}  // namespace kestrel
