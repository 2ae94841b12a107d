#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel::engine {

enum class LightType { Directional, Point };

// A directional light shines along its transform's forward (one casts shadows on the quality
// levels that have them); a point light (muzzle flash, explosion) lights within its range.
class Light final : public Component {
public:
    static constexpr int kMaxPointLights = 4;
    ~Light() override;

    LightType Type() const { return type; }
    void SetType(LightType t) { type = t; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Intensity() const { return intensity; }
    void SetIntensity(float i) { intensity = i; }
    float Range() const { return range; }
    void SetRange(float r) { range = r; }
    bool Shadows() const { return shadows; }
    void SetShadows(bool s) { shadows = s; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1.f;
    float range = 10.f;
    bool shadows = false;
};

}  // namespace kestrel::engine
