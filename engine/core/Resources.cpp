/*
 * Keeps templates and assets by path and fills the asset table on demand. LoadAsset tries the
 * stored assets, then the remembered failures, and only then the loaders with a matching prefix,
 * in the order they were registered. LoadAllAssets gathers known paths and sends each one through
 * LoadAsset, so both share the same cache and failure handling.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace kestrel::engine {

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // Must come before the next line, which moves the path away. It also lets NoteMissingTemplate
    // report the path afresh.
    missingTemplates.erase(path);
    templates[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const { return templates.find(path) != templates.end(); }

// The pointer leads into the map: adding other templates leaves it valid, Clear does not.
const TemplateBuilder* Resources::FindTemplate(std::string_view path) const {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : &it->second;
}

// "weapons/info/pistol1" gives "pistol1"; a path without a slash is returned whole.
static std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A null asset is stored too, and LoadAsset then returns null for that path without asking a
// loader.
void Resources::RegisterAsset(std::string path, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = LastSegment(path);
    failedAssets.erase(path);
    assets[std::move(path)] = std::move(asset);
}

void Resources::RegisterLoader(std::string prefix, AssetLoader loader) {
    loaders.emplace_back(std::move(prefix), std::move(loader));
    failedAssets.clear();
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path) {
    if (auto it = assets.find(path); it != assets.end()) return it->second;
    if (failedAssets.find(path) != failedAssets.end()) return nullptr;
    std::string p(path);
    std::string thrown;
    // A loader must not call RegisterLoader, because growing the vector would invalidate this
    // loop.
    for (auto& [prefix, loader] : loaders) {
        if (path.substr(0, prefix.size()) != prefix) continue;
        std::shared_ptr<Asset> asset;
        try {
            asset = loader(p);
        } catch (const std::exception& e) {
            // A throw does not end the search: the next matching loader is still tried, and the
            // message is logged only if none delivers. The last message wins.
            thrown = e.what();
        } catch (...) {
            thrown = "unknown exception";
        }
        if (asset) {
            if (asset->name.empty()) asset->name = LastSegment(p);
            assets[p] = asset;
            return asset;
        }
    }
    if (thrown.empty())
        LogError("resource not found: \"" + p + "\"");
    else
        LogError("resource \"" + p + "\" could not be loaded: " + thrown);
    failedAssets.insert(std::move(p));
    return nullptr;
}

void Resources::DeclarePaths(std::vector<std::string> paths) {
    for (auto& p : paths) declaredPaths.push_back(std::move(p));
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAssets(std::string_view folder) {
    std::string prefix(folder);
    // The added slash keeps the match to whole folder names: "weapons" finds
    // "weapons/info/pistol1" but not "weapons2/a". An empty folder matches every known path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Paths are copied out first because LoadAsset inserts into the asset map. A path both stored
    // and declared appears twice until the sort and unique below.
    std::vector<std::string> paths;
    for (auto& [p, a] : assets)
        if (p.compare(0, prefix.size(), prefix) == 0) paths.push_back(p);
    for (auto& p : declaredPaths)
        if (p.compare(0, prefix.size(), prefix) == 0) paths.push_back(p);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& p : paths)
        if (auto a = LoadAsset(p)) out.push_back(std::move(a));
    return out;
}

bool Resources::NoteMissingTemplate(std::string_view path) {
    return missingTemplates.emplace(path).second;
}

void Resources::Clear() {
    failedAssets.clear();
    missingTemplates.clear();
    templates.clear();
    assets.clear();
    loaders.clear();
    declaredPaths.clear();
}

}  // namespace kestrel::engine
