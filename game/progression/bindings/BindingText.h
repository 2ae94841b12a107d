#pragma once

#include <string>

#include "engine/core/Component.h"

namespace kestrel {

// Base of the texts that mirror a stored value: writes into the text widget on its own object.
class BindingText : public engine::Behaviour {
protected:
    void Show(const std::string& text);
};

}  // namespace kestrel
