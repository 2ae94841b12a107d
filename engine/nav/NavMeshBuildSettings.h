#pragma once

namespace kestrel::engine {

// How the navigation mesh is voxelised and which agent it is made for.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.f;  // degrees
    float regionMinSize = 8;     // cells per side
    float regionMergeSize = 20;
    float edgeMaxLength = 12;  // metres
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cells
};

}  // namespace kestrel::engine
