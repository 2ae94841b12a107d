#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel::engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject and its place in the hierarchy. World values are
// derived from the parent chain and cached until something above changes.
class Transform final : public Component {
public:
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 LossyScale() const;

    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 Forward() const { return Rotation() * math::Forward; }
    Vector3 Right() const { return Rotation() * math::Right; }
    Vector3 Up() const { return Rotation() * math::Up; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = math::Up) { LookAt(target.Position(), worldUp); }
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    // Changes whenever the world pose may have changed (own or a parent's move), so a system that
    // mirrors the pose can skip transforms that kept theirs.
    uint32_t WorldVersion() const {
        UpdateCache();
        return worldVersion;
    }

    // Hierarchy. Children keep their order; a destroyed child stays counted until the end of the
    // frame, when it is freed.
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    bool IsChildOf(const Transform* ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateCache() const;
    static void NotifyHierarchy(GameObject* go, void (Component::*hook)());

    Vector3 localPosition{0.f};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1.f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 localToWorld{1.f};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable bool dirty = true;
    mutable uint32_t worldVersion = 0;
};

}  // namespace kestrel::engine
