#include "engine/render/mesh/Bounds.h"

namespace kestrel::engine {

bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // Centre moves with the matrix; the half size grows by the absolute rotation-scale part.
    Vector3 c = Vector3(m * Vector4(center, 1.f));
    Vector3 e(0.f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace kestrel::engine
