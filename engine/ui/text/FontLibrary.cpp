/*
 * Finds fonts by name in a folder and keeps them for the current engine, so a repeated request
 * returns the same object. A first request loads the file, attaches the fallback chain and, where
 * a bold file lies beside it, links that face as well. Resources reaches the same cache through
 * the loader registered for "fonts/".
 */
#include "engine/ui/text/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/text/Font.h"

namespace kestrel::engine {

namespace {
// Per engine: a font's glyph atlas and caches change as text is drawn, so engines never share one.
struct LibraryState {
    std::string folder{FontLibrary::kSystemFontFolder};
    std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
    // Remembers names that did not load, so that the error is logged once and not at each request.
    std::map<std::string, bool, std::less<>> failed;
    std::shared_ptr<FontFallbacks> fallbacks;
};
LibraryState& State() { return Engine::Get().State<LibraryState>(); }

std::shared_ptr<Font> Load(LibraryState& st, std::string_view name) {
    if (auto it = st.loaded.find(name); it != st.loaded.end()) return it->second;
    if (st.failed.count(name)) return nullptr;
    std::string file(name);
    // The resource prefix is dropped: "fonts/Serif" and "Serif" both lead to Serif.ttf in the
    // folder.
    if (file.rfind("fonts/", 0) == 0) file = file.substr(6);
    std::string path = st.folder + "/" + file + ".ttf";
    std::string error;
    auto font = Font::Load(path, &error);
    if (!font) {
        LogError(error);
        st.failed[std::string(name)] = true;
        return nullptr;
    }
    font->name = file;
    // One chain serves all the fonts of this state, so each fallback face is opened at most once
    // for them.
    if (!st.fallbacks) st.fallbacks = std::make_shared<FontFallbacks>(FontLibrary::FallbackPaths());
    font->SetFallbacks(st.fallbacks);
    st.loaded[std::string(name)] = font;
    std::string boldName = std::string(name) + "-Bold";
    // The name test ends the recursion at the bold face, and checking for the file first keeps a
    // family without one from logging an error.
    if (name.find("-Bold") == std::string_view::npos &&
        std::filesystem::exists(st.folder + "/" + file + "-Bold.ttf"))
        font->SetBold(Load(st, boldName));
    return font;
}
}  // namespace

std::shared_ptr<Font> FontLibrary::Get(std::string_view name) {
    return Load(State(), name);
}

std::shared_ptr<Font> FontLibrary::Default() { return Get(kDefaultFont); }

void FontLibrary::RegisterWith(Resources& resources) {
    resources.RegisterLoader("fonts/", [](const std::string& path) -> std::shared_ptr<Asset> { return Get(path); });
}

std::vector<std::string> FontLibrary::FallbackPaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    if (std::filesystem::exists(kCjkFallback, ec)) paths.emplace_back(kCjkFallback);
    std::vector<std::string> noto;
    // With an error code, a folder that cannot be opened gives an empty range and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(kNotoFolder, ec)) {
        std::string file = entry.path().filename().string();
        bool sans = file.rfind("NotoSans", 0) == 0 && file.find("-Regular.ttf") != std::string::npos;
        if (sans && file.find("Mono") == std::string::npos) noto.push_back(entry.path().string());
    }
    // The general face first (Latin, Greek, Cyrillic beyond DejaVu), then the scripts by name.
    std::sort(noto.begin(), noto.end(), [](const std::string& a, const std::string& b) {
        bool ga = a.ends_with("/NotoSans-Regular.ttf"), gb = b.ends_with("/NotoSans-Regular.ttf");
        // If just one path is the general face it sorts first; otherwise plain path order decides.
        return ga != gb ? ga : a < b;
    });
    paths.insert(paths.end(), noto.begin(), noto.end());
    return paths;
}

void FontLibrary::SetFontFolder(std::string folder) {
    LibraryState& st = State();
    st.folder = std::move(folder);
    // The new folder may hold names that failed before. Fonts already loaded stay cached and keep
    // being returned.
    st.failed.clear();
}

}  // namespace kestrel::engine
