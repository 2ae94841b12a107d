#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kestrel::engine {

class Font;
class Resources;

// The fonts of the game by resource name ("fonts/DejaVuSans" is DejaVuSans.ttf in the font
// folder). Loaded once per engine (of the current one) and shared by its texts; "<name>-Bold"
// becomes the bold face of "<name>".
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "fonts/DejaVuSans";
    static constexpr std::string_view kDefaultBoldFont = "fonts/DejaVuSans-Bold";
    static constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

    // None, with one error line naming the file, when it cannot be loaded.
    static std::shared_ptr<Font> Get(std::string_view name);
    static std::shared_ptr<Font> Default();
    // Makes every "fonts/..." path of `resources` load through this library.
    static void RegisterWith(Resources& resources);
    // Where "fonts/<name>" files are looked up (default: Debian's DejaVu folder).
    static void SetFontFolder(std::string folder);
};

}  // namespace kestrel::engine
