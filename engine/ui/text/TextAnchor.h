#pragma once

namespace kestrel::engine {

// Where content sits inside a rectangle (text alignment, a layout group's child alignment).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom.
inline float VerticalFractionFromTop(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace kestrel::engine
