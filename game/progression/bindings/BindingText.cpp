/*
 * Passes text to the label on the same object, doing nothing when there is none.
 */
#include "game/progression/bindings/BindingText.h"

#include "engine/ui/text/Text.h"
#include "game/foundation/Util.h"

namespace kestrel {

void BindingText::Show(const std::string& text) {
    if (auto* label = GetComponent<engine::Text>()) Util::SetTextWithUpdate(label, text);
}

}  // namespace kestrel
