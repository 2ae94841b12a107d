/*
 * Answers from values kept per game. Each getter first compares the screen's pixel size with the
 * one saved, drops everything if it differs, and then reads from the first canvas only what is
 * still 0.
 */
#include "game/hud/controls/ScreenHelper.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

template <class Read>
float Cached(float& saved, Read read) {
    // Zero means not read yet: with no canvas the getter returns 0 and the next call tries again.
    if (saved == 0)
        if (engine::Canvas* canvas = engine::Canvas::First()) saved = read(*canvas);
    return saved;
}

}  // namespace

ScreenHelper::Saved& ScreenHelper::Read() {
    return GameContext::Get().Part<Saved>();
}

void ScreenHelper::ForgetIfScreenChanged() {
    const engine::UiSystem& ui = engine::UiSystem::Get();
    Saved& saved = Read();
    if (ui.ScreenWidth() == saved.pixelsWidth && ui.ScreenHeight() == saved.pixelsHeight) return;
    // Must come before the two assignments, because it resets the saved pixel size too.
    Forget();
    saved.pixelsWidth = ui.ScreenWidth();
    saved.pixelsHeight = ui.ScreenHeight();
}

float ScreenHelper::GetScreenWidth() {
    ForgetIfScreenChanged();
    return Cached(Read().screenWidth, [](const engine::Canvas& c) { return c.Width(); });
}

float ScreenHelper::GetScreenHeight() {
    ForgetIfScreenChanged();
    return Cached(Read().screenHeight, [](const engine::Canvas& c) { return c.Height(); });
}

float ScreenHelper::GetScreenUnitInPx() {
    ForgetIfScreenChanged();
    return Cached(Read().screenUnitInPx, [](const engine::Canvas& c) { return c.ScaleFactor(); });
}

void ScreenHelper::Forget() {
    Read() = Saved{};
}

}  // namespace kestrel
