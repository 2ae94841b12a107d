#pragma once

namespace kestrel {

// The review prompt: our own dialog, shown once per install at the results' scoreboard.
class AppReviewPopupManager {
public:
    static constexpr const char* kAppReviewShown = "pref_app_review_shown";
    static constexpr const char* kReviewUrl = "https://kestrel-game.example/review";

    static void SetAppReviewShown();
    // Whether the prompt has been shown on this install.
    static bool IsAppReviewShown();
    // Opens the dialog unless it was shown before or is open now; it counts as shown at once.
    static void ShowReview();
};

}  // namespace kestrel
