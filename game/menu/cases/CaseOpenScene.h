#pragma once

namespace kestrel {

// The case-opening scene: the bought case, the streak's choice of boxes and the prize.
class CaseOpenScene {
public:
    static void Build();
};

}  // namespace kestrel
