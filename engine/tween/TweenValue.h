/*
 * Converts each tweened type to and from a Vector4, so a record needs only one kind of getter and
 * setter. Spare components are packed as 0 and ignored when unpacking. The primary template is
 * only declared, so using a type with no specialization fails to compile.
 */
#pragma once

#include "engine/core/Math.h"

namespace kestrel::engine {

// How a tweened value type packs into the four floats a tween stores.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static Vector4 Pack(float v) { return {v, 0.f, 0.f, 0.f}; }
    static float Unpack(const Vector4& v) { return v.x; }
};

template <>
struct TweenValue<Vector2> {
    static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0.f, 0.f}; }
    static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValue<Vector3> {
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.f}; }
    static Vector3 Unpack(const Vector4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValue<Vector4> {
    static Vector4 Pack(const Vector4& v) { return v; }
    static Vector4 Unpack(const Vector4& v) { return v; }
};

// Alpha travels in w, so it is tweened along with the colour.
template <>
struct TweenValue<Color> {
    static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace kestrel::engine
