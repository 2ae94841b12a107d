/*
 * Finds a mode's id, name and picture path in one fixed row per mode. Lookups by mode go through
 * RowOf, which throws for a value outside the enum, while the lookup by id falls back to Classic.
 */
#include "game/catalogue/GameModesManager.h"

#include <stdexcept>

#include "game/catalogue/PictureLoader.h"

namespace kestrel {

namespace {

struct ModeRow {
    const char* id;
    const char* name;
    const char* picture;
};

const ModeRow& RowOf(GameMode mode) {
    static const ModeRow classic{"classic", "Classic", "images/menu/modes/classic"};
    static const ModeRow gunGame{"gungame", "GunGame", "images/menu/modes/gungame"};
    switch (mode) {
        case GameMode::Classic:
            return classic;
        case GameMode::GunGame:
            return gunGame;
    }
    // Reached only by an integer cast to GameMode that names no mode, such as 2.
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " outside the enum");
}

}  // namespace

std::string GameModesManager::GetModeId(GameMode mode) {
    return RowOf(mode).id;
}

GameMode GameModesManager::GetModeById(const std::string& id) {
    // A new mode has to join this list too, or its id would come back as Classic. The match is
    // exact: "GunGame" does not equal "gungame" and so gives Classic.
    for (GameMode mode : {GameMode::Classic, GameMode::GunGame})
        if (id == RowOf(mode).id) return mode;
    return GameMode::Classic;
}

std::string GameModesManager::GetModeName(GameMode mode) {
    return RowOf(mode).name;
}
std::string GameModesManager::GetModeImagePath(GameMode mode) {
    return RowOf(mode).picture;
}
std::shared_ptr<engine::Sprite> GameModesManager::GetModeImage(GameMode mode) {
    return PictureLoader::Load(GetModeImagePath(mode));
}

}  // namespace kestrel
