#pragma once
// Templates (object builders) and data assets, both found by a resource path such as
// "player_new" or "weapons/info/pistol1".

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {

class GameObject;

// A data asset; its name is the last part of its path and carries identity.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// Fills a freshly created root object (named after the template) with its components and
// children. Awake hooks run after the builder returns, still inside Instantiate.
using TemplateBuilder = std::function<void(GameObject& root)>;
// Makes the asset at a path, or returns none when the path is not its own.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& path)>;

class Resources {
public:
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    const TemplateBuilder* FindTemplate(std::string_view path) const;

    void RegisterAsset(std::string path, std::shared_ptr<Asset> asset);
    // Loader for every path under `prefix` ("weapons/info/"); results are cached. It may throw.
    // A new loader may serve paths that failed before, so every remembered failure is dropped.
    void RegisterLoader(std::string prefix, AssetLoader loader);

    // None when nothing is there or its loader fails. The failure is logged once and remembered,
    // so asking again costs no read and no log line until something is registered at the path.
    std::shared_ptr<Asset> LoadAsset(std::string_view path);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    // Every registered asset directly or deeper under `folder`, in path order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAllAssets(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view folder);
    // Paths known under a folder: registered assets plus those a loader declared.
    void DeclarePaths(std::vector<std::string> paths);

    // True the first time a path is reported missing (its caller logs then), false after that.
    bool NoteMissingTemplate(std::string_view path);

    void Clear();

private:
    std::map<std::string, TemplateBuilder, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    std::vector<std::pair<std::string, AssetLoader>> loaders;
    std::vector<std::string> declaredPaths;
    std::set<std::string, std::less<>> failedAssets;
    std::set<std::string, std::less<>> missingTemplates;
};

}  // namespace kestrel::engine
