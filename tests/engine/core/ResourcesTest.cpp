/*
 * Checks that Resources remembers a failed load and what makes it try again. A parameterised test
 * takes several kinds of failure through the same steps: load repeatedly, compare loader calls and
 * log lines, then register an asset at the path and load once more. A separate test shows that
 * registering a loader also lifts a remembered failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace kestrel::engine;

namespace {

enum class Failure { Missing, Throws, ReturnsNone };

struct FailedLoadCase {
    const char* name;
    Failure failure;
    const char* errorLine;
};

class FailedLoadTest : public ::testing::TestWithParam<FailedLoadCase> {};

TEST_P(FailedLoadTest, IsReadAndLoggedOnceUntilSomethingIsRegisteredThere) {
    const FailedLoadCase& c = GetParam();
    Resources resources;
    int calls = 0;
    // With Missing no loader is registered at all, so the expected call count is 0 rather than 1.
    if (c.failure != Failure::Missing)
        resources.RegisterLoader("clips/", [&](const std::string&) -> std::shared_ptr<Asset> {
            ++calls;
            if (c.failure == Failure::Throws) throw std::runtime_error("broken file");
            return nullptr;
        });

    LogCapture log;
    // The first load fails and logs; the other two are answered from memory, adding neither a
    // loader call nor a line.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(resources.LoadAsset("clips/run"), nullptr);
    EXPECT_EQ(calls, c.failure == Failure::Missing ? 0 : 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.errorLine});

    auto fixed = std::make_shared<Asset>();
    resources.RegisterAsset("clips/run", fixed);
    EXPECT_EQ(resources.LoadAsset("clips/run"), fixed);
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailedLoadTest,
    ::testing::Values(
        FailedLoadCase{"Missing", Failure::Missing, "error: resource not found: \"clips/run\""},
        FailedLoadCase{"Throws", Failure::Throws, "error: resource \"clips/run\" could not be loaded: broken file"},
        FailedLoadCase{"ReturnsNone", Failure::ReturnsNone, "error: resource not found: \"clips/run\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourcesTest, ANewLoaderRetriesRememberedFailures) {
    Resources resources;
    LogCapture log;
    EXPECT_EQ(resources.LoadAsset("clips/run"), nullptr);
    resources.RegisterLoader("clips/", [](const std::string&) { return std::make_shared<Asset>(); });
    auto asset = resources.LoadAsset("clips/run");
    ASSERT_NE(asset, nullptr);
    // The loader sets no name, so "run" has to come from the path "clips/run".
    EXPECT_EQ(asset->name, "run");
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
