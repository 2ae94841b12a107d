#pragma once

#include <string>

#include "engine/core/Component.h"

namespace kestrel {

// A static label of a screen: shows its English text in the selected language of the table.
// Texts the code sets never carry one, so they stay literal.
class LocalizedText : public engine::Behaviour {
public:
    void Start() override { Apply(); }
    void Apply();
    // Every label of the loaded scenes, after the language changed.
    static void ApplyAll();

    std::string english;
};

}  // namespace kestrel
