/*
 * Gives visible elements their shared behaviour: switching one on or off marks its layout for
 * rebuilding, and hit tests and drawing both need a RectTransform.
 */
#include "engine/ui/draw/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

void Graphic::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }
void Graphic::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(const Vector2& screenPoint) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

// Without a RectTransform nothing is drawn, so PopulateMesh overrides may use GetRectTransform()
// without a null check.
void Graphic::Draw(UiMeshBuilder& mesh) const {
    if (!GetRectTransform()) return;
    PopulateMesh(mesh);
}

}  // namespace kestrel::engine
