/*
 * Checks what the platform layer reports about the application and which requests to the desktop
 * it turns down. Tables of inputs go through the static Platform calls, and a LogCapture counts
 * the lines that a refusal or a vibration writes. Two of the tests change state that belongs to
 * the whole process, the environment and the log level, and set it again before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace kestrel::test {
namespace {

using namespace engine;

TEST(PlatformTest, FactsAboutTheApplication) {
    EXPECT_EQ(Platform::Version(), "0.1.0");
    EXPECT_EQ(Platform::Name(), "Linux");
    struct Case {
        const char* locale;
        // Only the language part counts, in either letter case; other locales, the empty one
        // included, fall back to English.
        const char* language;
    } cases[] = {{"ru_RU.UTF-8", "Russian"}, {"RU", "Russian"}, {"en_US.UTF-8", "English"},
                 {"de_DE", "English"},       {"C", "English"},  {"", "English"}};
    for (const Case& c : cases) EXPECT_EQ(Platform::LanguageOf(c.locale), c.language) << c.locale;
    // The country is UA, yet the answer is Russian, since the language comes before the
    // underscore. The variable is process-wide and is removed again so that it does not reach
    // later tests.
    setenv("LC_ALL", "ru_UA.UTF-8", 1);
    EXPECT_EQ(Platform::Language(), "Russian");
    unsetenv("LC_ALL");
}

TEST(PlatformTest, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        // The scheme matches in any letter case, but something must follow it, and a space, a line
        // break or a leading dash makes the link refused.
        bool ok;
    } cases[] = {{"https://example.org/privacy", true},
                 {"http://example.org", true},
                 {"mailto:team@example.org", true},
                 {"HTTPS://EXAMPLE.ORG", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://", false},
                 {"https://x.org/a b", false},
                 {"https://x.org/\n--help", false},
                 {"-https://x.org", false}};
    for (const Case& c : cases) EXPECT_EQ(Platform::IsOpenableUrl(c.url), c.ok) << c.url;
    LogCapture log;
    EXPECT_FALSE(Platform::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(
        log.Count("warning: not opening file:///etc/passwd: only http, https and mailto links are opened"),
        1);
}

TEST(PlatformTest, OnlyAnExistingFolderNamedByItsAbsolutePathIsOpened) {
    LogCapture log;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrel-platform-test-file";
    // The temporary stream closes at the end of this statement, so the file is already on disk
    // when the loop tries it as a folder.
    std::ofstream(file) << "x";
    for (const std::filesystem::path& bad : {std::filesystem::path("shared"), std::filesystem::path("-x"),
                                             std::filesystem::path("/nonexistent/kestrel"), file,
                                             std::filesystem::path("/tmp/a\nb")}) {
        SCOPED_TRACE(bad.string());
        EXPECT_FALSE(Platform::OpenFolder(bad));
    }
    std::filesystem::remove(file);
    EXPECT_EQ(log.Count("warning: not opening shared: only an existing folder named by its absolute path is opened"),
              1);
}

TEST(PlatformTest, VibrationOnADesktopIsALineAtDebugLevel) {
    // The level has to be lowered to Debug before the calls, or their lines may be filtered out. A
    // pattern of four numbers still logs a single line.
    SetLogLevel(LogLevel::Debug);
    LogCapture log;
    Platform::Vibrate(5);
    Platform::VibratePattern({0, 5, 50, 5});
    SetLogLevel(LogLevel::Info);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace kestrel::test
