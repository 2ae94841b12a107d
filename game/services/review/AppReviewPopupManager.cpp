/*
 * Shows the review prompt once and remembers that in the prefs store.
 */
#include "game/services/review/AppReviewPopupManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"
#include "game/services/review/AppReviewDialog.h"

namespace kestrel {

void AppReviewPopupManager::SetAppReviewShown() {
    if (PrefsManager::HasStore()) PrefsManager::Store().SetInt(kAppReviewShown, 1);
}

bool AppReviewPopupManager::IsAppReviewShown() {
    return PrefsManager::HasStore() && PrefsManager::Store().GetInt(kAppReviewShown, 0) == 1;
}

// The flag is set on opening, so answering LATER also ends the prompts. With no store nothing is
// remembered, and only an open dialog holds back another.
void AppReviewPopupManager::ShowReview() {
    if (IsAppReviewShown() || AppReviewDialog::Find()) return;
    AppReviewDialog::Open();
    SetAppReviewShown();
    Analytics::LogAppReviewShown();
}

}  // namespace kestrel
