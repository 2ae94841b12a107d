/*
 * Collects the marker positions once at the start, skipping unset markers, and loops the camera
 * through them; markers moved later do not change the path.
 */
#include "game/menu/shell/CameraTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void CameraTween::Start() {
    camPositions.clear();
    for (const auto& marker : camTransforms)
        if (marker) camPositions.push_back(marker->Position());
    if (!cam || camPositions.size() < 2) return;
    cam->SetPosition(camPositions.front());
    // With markers A, B and C the camera is put at A and the path runs through B and C.
    std::vector<engine::Vector3> waypoints(camPositions.begin() + 1, camPositions.end());
    engine::PathOptions options;
    options.samplesPerSegment = 10;
    options.lockPitch = !lookAt;
    if (lookAt)
        options.lookAt = lookAt;
    else
        options.lookAhead = lookAhead;
    engine::Tweens::Path(cam.Get(), waypoints, duration, options)
        .SetEase(isLinearEasing ? engine::Ease::Linear : engine::Ease::InOutSine)
        .SetLoops(-1, isYoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

}  // namespace kestrel
