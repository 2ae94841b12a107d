#include "engine/ui/text/FontLibrary.h"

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
    std::map<std::string, bool, std::less<>> failed;
};
LibraryState& State() { return Engine::Get().State<LibraryState>(); }

std::shared_ptr<Font> Load(LibraryState& st, std::string_view name) {
    if (auto it = st.loaded.find(name); it != st.loaded.end()) return it->second;
    if (st.failed.count(name)) return nullptr;
    std::string file(name);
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
    st.loaded[std::string(name)] = font;
    std::string boldName = std::string(name) + "-Bold";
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

void FontLibrary::SetFontFolder(std::string folder) {
    LibraryState& st = State();
    st.folder = std::move(folder);
    st.failed.clear();
}

}  // namespace kestrel::engine
