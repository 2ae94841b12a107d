/*
 * Pins the clock and the short date text for the progression tests, so that store keys containing
 * a day come out the same on every machine and in every run.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/foundation/DeviceCulture.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/GameTest.h"

namespace kestrel::test {

// A fresh game with a fresh store, the clock pinned and the day written as "M/d/yyyy".
class ProgressionStoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DeviceCulture::OverrideShortDatePattern("M/d/yyyy");
        SetNow({2026, 12, 30, 18, 0, 0});
    }
    void TearDown() override {
        // The override is static and would outlast this test.
        engine::WallClock::SetOverride(std::nullopt);
        GameTest::TearDown();
    }
    void SetNow(const engine::DateTime& now) {
        // Tests work out neighbouring days from this copy, so it must change together with the
        // clock.
        this->now = now;
        engine::WallClock::SetOverride(now);
    }
    void SetInstall(const engine::DateTime& install) {
        store->SetString(PrefsManager::kInstallTime, engine::WallClock::Format(install, PrefsManager::kInstallTimeFormat));
    }

    engine::DateTime now;
};

}  // namespace kestrel::test
