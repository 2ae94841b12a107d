/*
 * Loads the picture named by the path in Start() and gives it to the object's image, if there is
 * one.
 */
#include "game/menu/MenuPicture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/PictureLoader.h"

namespace kestrel {

void MenuPicture::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(PictureLoader::Load(path));
}

}  // namespace kestrel
