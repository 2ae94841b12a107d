#pragma once

#include "engine/core/Object.h"
#include "engine/ui/widgets/Button.h"

namespace kestrel {

// Makes a tap on the Button beside `control` call `action` on it, for as long as it lives. The
// Button brings the pressed tint and ignores taps while its canvas group is not interactable.
template <class T>
void BindTap(T& control, void (T::*action)()) {
    auto* button = control.template GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener([target = engine::Ref<T>(&control), action] {
        if (T* c = target.Get()) (c->*action)();
    });
}

}  // namespace kestrel
