#pragma once
// Every generated picture by resource path, each drawn by its own function when first asked for.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {
class Sprite;
}

namespace kestrel::content {

class IconLibrary {
public:
    using Drawer = std::function<std::shared_ptr<engine::Sprite>()>;

    // Every picture of IconNames.h and one per weapon record id.
    static const IconLibrary& Default();

    void Add(std::string path, Drawer drawer);
    bool Has(std::string_view path) const;
    // A freshly drawn picture, or none for a path it does not know.
    std::shared_ptr<engine::Sprite> Draw(std::string_view path) const;
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, Drawer, std::less<>> drawers;
};

}  // namespace kestrel::content
