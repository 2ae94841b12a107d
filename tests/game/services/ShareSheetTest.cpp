/*
 * Shares a picture and a text through ShareSheet over a null render device, with openers that
 * record what they were asked to open. The first fixture installs both before each of its tests,
 * which step a frame and then compare the share folder on disk with that record. The second
 * fixture installs neither, to show what the same call returns without them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/capture/PngFile.h"
#include "game/services/SystemOpener.h"
#include "game/services/share/ShareSheet.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class ShareSheetTest : public test::GameTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because the engine used on the next line is ready only after
        // it.
        GameTest::SetUp();
        engine->AddService(std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderDevice>()));
        SystemOpener::Install({[this](const std::string& url) {
                                   opened.push_back("url " + url);
                                   return true;
                               },
                               [this](const std::string& folder) {
                                   opened.push_back("folder " + folder);
                                   return true;
                               }});
    }
    fs::path Shared() const { return fs::absolute(dataDir / ShareSheet::kFolderName); }
    // A file that cannot be opened reads as an empty string, so a missing Text.txt fails the
    // comparison instead of stopping the test.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> opened;
};

TEST_F(ShareSheetTest, TheScreenAndItsTextLandInTheShareFolderWhichIsThenOpened) {
    const std::vector<std::string> texts{ShareSheet::kResultsText, ShareSheet::kStatisticsText,
                                         ShareSheet::PaintedWeaponText("AK-47")};
    EXPECT_EQ(texts[2], "Checkout my custom skin on AK-47 in KTR");
    for (const std::string& text : texts) {
        // Cleared so that each pass can expect exactly one opened folder.
        opened.clear();
        ASSERT_TRUE(ShareSheet::Share(ShareSheet::kImageName, text));
        StepFrames(1);  // the picture is written as the frame ends
        EXPECT_EQ(Read(Shared() / "Text.txt"), text + "\n");
        engine::PixelImage image;
        std::string error;
        ASSERT_TRUE(engine::PngFile::Read((Shared() / "Image.png").string(), image, error)) << error;
        EXPECT_GT(image.width, 0);
        EXPECT_EQ(opened, std::vector<std::string>{"folder " + Shared().string()});
    }
}

TEST_F(ShareSheetTest, OnlyAPlainPictureNameIsWritten) {
    // The names fail for different reasons: a path, another extension, no stem, a leading dash, a
    // space, nothing at all.
    for (const char* name : {"../Image.png", "shared/Image.png", "Image.jpg", ".png", "-x.png", "Ima ge.png", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ShareSheet::Share(name, "text"));
    }
    // Without this step a wrongly accepted name could go unnoticed, as its picture would not be on
    // disk yet.
    StepFrames(1);
    EXPECT_FALSE(fs::exists(Shared()));
    EXPECT_FALSE(fs::exists(dataDir / "Image.png"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ShareSheetTest, AShareFolderThatCannotBeMadeIsAWarningAndLosesNothing) {
    // A plain file takes the folder's name, so no directory can be made there. The temporary
    // stream closes at the end of the statement, which puts the text on disk before Share runs.
    std::ofstream(dataDir / ShareSheet::kFolderName) << "a file of the player's";
    EXPECT_FALSE(ShareSheet::Share(ShareSheet::kImageName, ShareSheet::kResultsText));
    StepFrames(1);
    EXPECT_EQ(Read(dataDir / ShareSheet::kFolderName), "a file of the player's");
    EXPECT_TRUE(opened.empty());
}

class ShareSheetHeadlessTest : public test::GameTest {};

TEST_F(ShareSheetHeadlessTest, WithoutARendererOrAnOpenerNothingIsOpened) {
    EXPECT_FALSE(ShareSheet::Share(ShareSheet::kImageName, ShareSheet::kResultsText));
    engine->AddService(std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderDevice>()));
    // No window: the files are written and the folder only logged.
    EXPECT_TRUE(ShareSheet::Share(ShareSheet::kImageName, ShareSheet::kResultsText));
    EXPECT_FALSE(SystemOpener::OpenFolder(dataDir.Path()));
}

}  // namespace
}  // namespace kestrel
