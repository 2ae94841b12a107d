#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace kestrel::engine {

// A flat mark laid on a surface (bullet hole, scorch): a square of `size` metres centred on the
// transform, facing back along its forward, so placing it with forward = -normal lays it on the
// surface. It fades out over the last `fadeTime` of its lifetime (0: forever).
class Decal final : public Component {
public:
    ~Decal() override;

    float Size() const { return size; }
    void SetSize(float s) { size = s; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    float Lifetime() const { return lifetime; }
    void SetLifetime(float t) { lifetime = t; }
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float t) { fadeTime = t; }
    // Current opacity, after the fade.
    float Opacity() const;
    float Age() const { return age; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float size = 0.15f;
    Color color{0.1f, 0.1f, 0.1f, 0.9f};
    std::shared_ptr<Texture> texture;
    float lifetime = 0.f;
    float fadeTime = 1.f;
    float age = 0.f;
};

}  // namespace kestrel::engine
