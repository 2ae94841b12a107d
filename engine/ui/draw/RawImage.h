#pragma once

#include <memory>

#include "engine/core/Texture.h"
#include "engine/ui/draw/Graphic.h"

namespace kestrel::engine {

// A whole texture (or a camera's render texture) over the rectangle. `uvRect` picks the part shown,
// in picture space: (0, 0) is the picture's lower-left corner, (1, 1) its upper-right.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& r) { uvRect = r; }

protected:
    void PopulateMesh(UiMeshBuilder& mesh) const override;

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace kestrel::engine
