/*
 * Writes the translation of the stored English text into the Text on the same object; an empty
 * string leaves that Text as it is.
 */
#include "game/menu/shell/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/ui/text/Text.h"
#include "game/menu/shell/Localization.h"

namespace kestrel {

void LocalizedText::Apply() {
    if (english.empty()) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Localization::Get().Translate(english));
}

void LocalizedText::ApplyAll() {
    for (LocalizedText* label : engine::Engine::Get().FindObjectsOfType<LocalizedText>(true)) label->Apply();
}

}  // namespace kestrel
