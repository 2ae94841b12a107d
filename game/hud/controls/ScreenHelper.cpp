#include "game/hud/controls/ScreenHelper.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace kestrel {

namespace {

template <class Read>
float Cached(float& saved, Read read) {
    if (saved == 0)
        if (engine::Canvas* canvas = engine::Canvas::First()) saved = read(*canvas);
    return saved;
}

}  // namespace

void ScreenHelper::ForgetIfScreenChanged() {
    const engine::UiSystem& ui = engine::UiSystem::Get();
    if (ui.ScreenWidth() == savedPixelsWidth && ui.ScreenHeight() == savedPixelsHeight) return;
    Forget();
    savedPixelsWidth = ui.ScreenWidth();
    savedPixelsHeight = ui.ScreenHeight();
}

float ScreenHelper::GetScreenWidth() {
    ForgetIfScreenChanged();
    return Cached(savedScreenWidth, [](const engine::Canvas& c) { return c.Width(); });
}

float ScreenHelper::GetScreenHeight() {
    ForgetIfScreenChanged();
    return Cached(savedScreenHeight, [](const engine::Canvas& c) { return c.Height(); });
}

float ScreenHelper::GetScreenUnitInPx() {
    ForgetIfScreenChanged();
    return Cached(savedScreenUnitInPx, [](const engine::Canvas& c) { return c.ScaleFactor(); });
}

void ScreenHelper::Forget() {
    savedScreenWidth = savedScreenHeight = savedScreenUnitInPx = 0;
    savedPixelsWidth = savedPixelsHeight = 0;
}

}  // namespace kestrel
