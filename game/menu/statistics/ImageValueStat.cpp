/*
 * Turns the id held in a favourite statistic's text into a display name and a picture. The card's
 * own statistic decides which catalogue is asked: weapons, maps or modes.
 */
#include "game/menu/statistics/ImageValueStat.h"

#include <memory>
#include <string>

#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/hud/scope/WeaponSilhouette.h"

namespace kestrel {

void ImageValueStat::FillData(const StatValue& value) {
    std::string name;
    std::shared_ptr<engine::Sprite> picture;
    switch (stat) {
        case StatEnum::FavWeapon:
            // If no weapon matches the id, the name stays empty and the picture null, so the card
            // shows neither.
            if (std::shared_ptr<WeaponInfo> weapon = WeaponsHolder::GetWeaponById(value.valueStr)) {
                name = weapon->weaponName;
                // Drawn light, so it reads on the dark card.
                picture = WeaponSilhouette::OfRecord(*weapon);
            }
            break;
        case StatEnum::FavMap: {
            const Map map = MapsManager::GetMapById(value.valueStr);
            name = MapsManager::GetMapName(map);
            picture = MapsManager::GetMapImage(map);
            break;
        }
        case StatEnum::FavMode: {
            const GameMode mode = GameModesManager::GetModeById(value.valueStr);
            name = GameModesManager::GetModeName(mode);
            picture = GameModesManager::GetModeImage(mode);
            break;
        }
        // Any other statistic shows its text unchanged and has no picture.
        default:
            name = value.valueStr;
            break;
    }
    if (valueText) valueText->SetText(name);
    // Without a picture the name stands alone rather than over a blank plate.
    if (image) {
        // The sprite is replaced even when null, so the previous favourite's picture does not
        // linger.
        image->SetSprite(picture);
        image->SetEnabled(picture != nullptr);
    }
}

}  // namespace kestrel
