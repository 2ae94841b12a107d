#pragma once

#include <memory>

#include "engine/ui/draw/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::engine {

// A sprite (or a plain colour when it has none) drawn over the rectangle: whole, 9-sliced by the
// sprite's border, or filled part-way for progress bars and radial timers.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { SetLayoutProperty(*this, sprite, std::move(s)); }
    Type GetType() const { return type; }
    void SetType(Type t) { SetLayoutProperty(*this, type, t); }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { fillMethod = m; }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int o) { fillOrigin = o; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool c) { fillClockwise = c; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = math::Clamp01(f); }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool p) { preserveAspect = p; }

    // The sprite's size in canvas units (none: 0).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void PopulateMesh(UiMeshBuilder& mesh) const override;

private:
    Rect DrawRect() const;
    void AddSimple(UiMeshBuilder& mesh, const Rect& r, Color32 c) const;
    void AddSliced(UiMeshBuilder& mesh, const Rect& r, Color32 c) const;
    void AddLinearFill(UiMeshBuilder& mesh, const Rect& r, Color32 c) const;
    void AddRadialFill(UiMeshBuilder& mesh, const Rect& r, Color32 c) const;
    Vector2 Uv(const Vector2& fraction) const;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool preserveAspect = false;
};

}  // namespace kestrel::engine
