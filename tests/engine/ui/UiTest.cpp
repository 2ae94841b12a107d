/*
 * Sets up the canvas that the UI tests share, places rectangles on it by their lower-left corner,
 * and plays taps and drags as pointer events sent straight to the event system.
 */
#include "tests/engine/ui/UiTest.h"

#include "engine/core/GameObject.h"

using namespace kestrel::engine;

namespace kestrel::test {

void UiTest::SetUp() {
    // The base set-up comes first, since the systems fetched below belong to the engine it brings
    // up.
    EngineTest::SetUp();
    ui = &UiSystem::Get();
    events = &EventSystem::Get();
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    canvas = go->AddComponent<Canvas>();
}

RectTransform* UiTest::Place(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors and the pivot at the lower left, the size delta is the real size and the
    // anchored position is the lower-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* UiTest::PlaceImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return Place(name, parent, pos, size)->GetGameObject()->AddComponent<Image>();
}

void UiTest::Tap(int id, Vector2 at) {
    events->PointerDown(id, at);
    events->PointerUp(id, at);
}

void UiTest::Drag(int id, Vector2 from, Vector2 to, int steps) {
    events->PointerDown(id, from);
    // Counting from 1 avoids repeating the press point: 0 to 100 in 4 steps moves to 25, 50, 75
    // and 100.
    for (int i = 1; i <= steps; ++i) events->PointerMove(id, from + (to - from) * (float(i) / steps));
    events->PointerUp(id, to);
}

}  // namespace kestrel::test
