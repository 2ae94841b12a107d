#pragma once

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace kestrel::engine {

// Children left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace kestrel::engine
