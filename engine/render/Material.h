#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"

namespace kestrel::engine {

// How a surface looks: a colour, a main texture with offset and scale, named texture slots and
// floats. Renderers share materials; MeshRenderer::GetMaterial makes the renderer its own copy.
class Material : public Asset {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    // Copies of the main texture per world metre, laid along each face's main axis (0: the
    // mesh's own coordinates).
    static constexpr std::string_view kWorldUvScale = "_WorldUvScale";
    // An outline glow where the surface turns away from the eye; alpha is its strength.
    static constexpr std::string_view kRimColor = "_RimColor";

    Material();
    explicit Material(const Color& color);
    // A new material with the same values (and a new id).
    std::shared_ptr<Material> Clone() const;

    // Unique per material (copies get their own); the renderer sorts draws by it.
    uint64_t Id() const { return id; }

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture = std::move(t); }
    const Vector2& MainTextureOffset() const { return mainTextureOffset; }
    void SetMainTextureOffset(const Vector2& o) { mainTextureOffset = o; }
    const Vector2& MainTextureScale() const { return mainTextureScale; }
    void SetMainTextureScale(const Vector2& s) { mainTextureScale = s; }

    // Named slots; "_MainTex" is the main texture and "_Color" the colour.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasTexture(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name, float fallback = 0.f) const;

    // Blended, drawn after opaque surfaces from far to near, without writing depth.
    bool Transparent() const { return transparent; }
    void SetTransparent(bool t) { transparent = t; }
    // Additive blending (muzzle flashes, sparks); implies transparent.
    bool Additive() const { return additive; }
    void SetAdditive(bool a) {
        additive = a;
        if (a) transparent = true;
    }
    // Ignores lights and fog (sky, effects, UI-like markers).
    bool Unlit() const { return unlit; }
    void SetUnlit(bool u) { unlit = u; }
    bool DoubleSided() const { return doubleSided; }
    void SetDoubleSided(bool d) { doubleSided = d; }

private:
    static uint64_t NextId();
    uint64_t id;
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0.f};
    Vector2 mainTextureScale{1.f};
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    bool transparent = false;
    bool additive = false;
    bool unlit = false;
    bool doubleSided = false;
};

}  // namespace kestrel::engine
