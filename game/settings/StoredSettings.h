#pragma once

namespace kestrel {

// Guards the settings against values the store holds but that do not read as settings (a string
// where a number belongs, a switch other than 0 or 1, a sensitivity that is no finite number in
// the slider's range): each reads as its default, with one warning per game, and the store is left
// as it is.
class StoredSettings {
public:
    static constexpr float kMinSens = 0.1f;
    static constexpr float kMaxSens = 2.f;

    // Loads SettingsData and puts defaults in place of what does not read; once per game.
    static void Check();
};

}  // namespace kestrel
