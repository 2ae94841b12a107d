#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {

class Font;
class Resources;

// The fonts of the game by resource name ("fonts/DejaVuSans" is DejaVuSans.ttf in the font
// folder). Loaded once per engine (of the current one) and shared by its texts; "<name>-Bold"
// becomes the bold face of "<name>". Every font gets the fallback chain below, so a nickname in
// any script shows.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "fonts/DejaVuSans";
    static constexpr std::string_view kDefaultBoldFont = "fonts/DejaVuSans-Bold";
    static constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
    // Where a character DejaVu lacks is looked for, in order: Noto CJK, then every Noto Sans face
    // of Debian's Noto folder (the scripts of fonts-noto-core), as far as they are installed.
    static constexpr std::string_view kCjkFallback = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr std::string_view kNotoFolder = "/usr/share/fonts/truetype/noto";

    // None, with one error line naming the file, when it cannot be loaded.
    static std::shared_ptr<Font> Get(std::string_view name);
    static std::shared_ptr<Font> Default();
    // Makes every "fonts/..." path of `resources` load through this library.
    static void RegisterWith(Resources& resources);
    // Where "fonts/<name>" files are looked up (default: Debian's DejaVu folder).
    static void SetFontFolder(std::string folder);
    // The fallback faces, in order, that exist on this machine.
    static std::vector<std::string> FallbackPaths();
};

}  // namespace kestrel::engine
