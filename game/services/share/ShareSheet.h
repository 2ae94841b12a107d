#pragma once

#include <string>

namespace kestrel {

// The desktop's share sheet: the screen as "Image.png" and its text as "Text.txt" in the shared/
// folder of the data folder, which is then opened for the player to send them on. The caller
// reports its own analytics event.
class ShareSheet {
public:
    static constexpr const char* kFolderName = "shared";
    static constexpr const char* kImageName = "Image.png";
    static constexpr const char* kTextName = "Text.txt";

    static constexpr const char* kResultsText = "Checkout my results in KTR";
    static constexpr const char* kStatisticsText = "Checkout my stats in KTR: Kestrel";
    static std::string PaintedWeaponText(const std::string& weaponName) {
        return "Checkout my custom skin on " + weaponName + " in KTR";
    }

    // Captures the frame being drawn as `imageName` (a plain file name ending in ".png"; the
    // picture is written as the frame ends) with `text` beside it, replacing the last share. False
    // with a warning when the name is not plain, no data folder is open, the folder cannot be
    // written or no renderer draws the screen.
    static bool Share(const std::string& imageName, const std::string& text);
    static bool IsPlainImageName(const std::string& imageName);
};

}  // namespace kestrel
