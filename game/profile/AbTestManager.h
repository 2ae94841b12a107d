#pragma once

namespace kestrel {

// Marks the install's experiment group; there is one group, "none".
class AbTestManager {
public:
    static constexpr int installVersion = 1;
    static constexpr const char* prefCurrentAbTest = "pref_current_ab_test";

    // Writes "none" when no group is stored yet.
    static void TryStartAbTest();
};

}  // namespace kestrel
