#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The review prompt on screen, over everything: rate the game (opens its review page) or later.
class AppReviewDialog : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "ReviewDialog";
    static constexpr const char* kRateButtonName = "ReviewRateButton";
    static constexpr const char* kLaterButtonName = "ReviewLaterButton";
    // Above the screens, below an ad.
    static constexpr int kSortOrder = 900;

    // Builds the dialog in the active scene.
    static AppReviewDialog& Open();
    static AppReviewDialog* Find();

    void Rate();
    void Later();
};

}  // namespace kestrel
