/*
 * Values are kept by name in maps, except the main texture and main colour, which have fields of
 * their own. The named accessors send those two reserved names to the fields, so both ways of
 * access see the same value. Ids come from one atomic counter shared by all materials.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace kestrel::engine {

uint64_t Material::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Material::Material() : id(NextId()) {}

Material::Material(const Color& c) : id(NextId()), color(c) {}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // The copy constructor copies the id as well, so it is replaced here. Textures are still
    // shared with the source.
    m->id = NextId();
    return m;
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
    if (n == kMainTexture) {
        mainTexture = std::move(t);
        return;
    }
    // The maps compare string_view directly; a string is built only for a new slot.
    auto it = textures.find(n);
    if (it == textures.end())
        textures.emplace(std::string(n), std::move(t));
    else
        it->second = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    if (n == kMainTexture) return mainTexture;
    auto it = textures.find(n);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::HasTexture(std::string_view n) const {
    // A slot set to null counts as having no texture.
    return GetTexture(n) != nullptr;
}

void Material::SetColor(std::string_view n, const Color& c) {
    if (n == kColor) {
        color = c;
        return;
    }
    colors[std::string(n)] = c;
}

Color Material::GetColor(std::string_view n) const {
    if (n == kColor) return color;
    auto it = colors.find(n);
    // An unset colour reads as transparent black, not white.
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::SetFloat(std::string_view n, float v) {
    floats[std::string(n)] = v;
}

float Material::GetFloat(std::string_view n, float fallback) const {
    auto it = floats.find(n);
    return it == floats.end() ? fallback : it->second;
}

}  // namespace kestrel::engine
