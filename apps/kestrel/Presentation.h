#pragma once
// Everything a person sees, hears and touches, installed as engine services: window and GL
// renderer, input, audio and platform facts; or their null backends for headless runs. This is
// where the app picks the drivers (SDL, GL, OpenAL); the engine's services know only their
// interfaces.

#include <string>

#include "apps/kestrel/AppOptions.h"
#include "engine/core/Engine.h"

namespace kestrel::app {

// Adds the render, input, audio and platform services to `engine`. With `options.headless` the
// null backends are used. False, with a message suggesting --headless in `error`, when a window
// was asked for and no display exists.
bool InstallPresentation(engine::Engine& engine, const AppOptions& options, std::string& error);

// True once the person closed the current engine's window (or the platform asked to quit).
bool PresentationQuitRequested();

// When `options.screenshot` is set, writes the last rendered frame there as PNG. True when
// nothing was asked or the file was written; false with a message naming the file otherwise.
bool SaveScreenshotIfAsked(const AppOptions& options, std::string& error);

// Lets go of the current engine's window (the GL context goes with the renderer); the engine's
// end does the same.
void ShutdownPresentation();

}  // namespace kestrel::app
