#pragma once

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace kestrel::engine {

// Children top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace kestrel::engine
