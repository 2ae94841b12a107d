#pragma once
// Draws meshes as seen from their right side (looking along -X, +Z to the right, +Y up) with an
// orthographic projection fitted to a canvas: depth-tested, lit per face and from above,
// supersampled, with a light outline around the silhouette and dark lines where differently
// coloured parts meet.

#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {
class Mesh;
}

namespace kestrel::content {

class IconCanvas;

class SideViewRenderer {
public:
    // Every sub-mesh of `mesh`, moved by `offset`, in the colour of its slot (the last colour for
    // slots beyond the list).
    void Add(const engine::Mesh& mesh, const engine::Vector3& offset, const std::vector<engine::Color>& slotColors);

    bool Empty() const { return triangles.empty(); }
    // Fits everything added inside the canvas less `margin` on every side, keeping proportions.
    void Draw(IconCanvas& canvas, float margin, const engine::Color& outline, float outlineWidth) const;

private:
    struct Triangle {
        engine::Vector3 a, b, c;
        engine::Color color;  // already lit
        int part;
    };
    std::vector<Triangle> triangles;
    int parts = 0;
};

}  // namespace kestrel::content
