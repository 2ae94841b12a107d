/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from them
 * lazily. Setters change a local value and mark the subtree dirty; the next world read runs
 * UpdateCache, which pulls in the parent's values first. World setters convert into the parent's
 * space and end in the local ones. Hierarchy changes relink the parent and child lists, then tell
 * the components concerned through hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace kestrel::engine {

void Transform::MarkDirty() {
    // This early exit holds because UpdateCache cleans the ancestors before it cleans a transform,
    // so a clean child under a dirty parent does not arise.
    if (dirty) return;  // children of a dirty transform are dirty already
    dirty = true;
    for (Transform* c : children) c->MarkDirty();
}

void Transform::UpdateCache() const {
    if (!dirty) return;
    Matrix4x4 local = math::TRS(localPosition, localRotation, localScale);
    if (parent) {
        // Reading the parent refreshes it first, recursively up to the root or the first clean
        // ancestor.
        localToWorld = parent->LocalToWorldMatrix() * local;
        // Rotation is composed separately from the matrix so that scale cannot distort it, and
        // normalized so that rounding does not build up along the chain.
        worldRotation = glm::normalize(parent->Rotation() * localRotation);
    } else {
        localToWorld = local;
        worldRotation = localRotation;
    }
    // Counts rebuilds, not writes: three moves between two reads raise the version once.
    ++worldVersion;
    dirty = false;
}

// The reference is to the cache itself, so a read after a later move changes what it shows. Copy
// the matrix to keep an old pose.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateCache();
    return localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    UpdateCache();
    // The fourth column of the matrix holds the translation.
    return Vector3(localToWorld[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    UpdateCache();
    return worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    // A plain product of the scales along the chain that ignores rotation: a parent scaled (2, 1,
    // 1) gives (2, 1, 1) even to a child turned by 90 degrees.
    for (Transform* p = parent; p; p = p->parent) s *= p->localScale;
    return s;
}

// Writing the value already held changes nothing, so the subtree's caches stay (movers and
// animation write every frame whether or not anything moved).
void Transform::SetLocalPosition(const Vector3& p) {
    if (p == localPosition) return;
    localPosition = p;
    dirty = false;  // force propagation even when already dirty
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing before the comparison lets a scaled copy of the held rotation count as
    // unchanged, up to rounding.
    Quaternion n = glm::normalize(q);
    if (n == localRotation) return;
    localRotation = n;
    dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == localScale) return;
    localScale = s;
    dirty = false;
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // With w = 1 the translation applies; the vector versions below use w = 0 to leave it out.
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(WorldToLocalMatrix() * Vector4(v, 0.f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = math::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion q = math::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // Self only rotates the delta, so its length is in world units whatever the scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A cycle would make the walks up the parent chain, such as Root, run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        LogError("cannot parent " + Name() + " under its own descendant");
        return;
    }
    // World pose and active state must be read before relinking, since afterwards they would be
    // derived from the new parent.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    bool wasActive = GetGameObject()->ActiveInHierarchy();
    Transform* oldParent = parent;
    if (parent) {
        auto& sib = parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    Engine::Get().OnReparented(GetGameObject(), wasActive);
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1.f);
        // A world scale of 6 under a parent scale of 2 gives local 3; a zero parent scale gives 0
        // instead of a division by zero. The fields are written directly, so the subtree is marked
        // once below for all three.
        localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * wr) : wr;
        localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
    }
    dirty = false;
    MarkDirty();
    // Hooks come last, when links and local values are settled: first this object, then the old
    // parent, then the new one.
    NotifyHierarchy(GetGameObject(), &Component::OnTransformParentChanged);
    if (oldParent) NotifyHierarchy(oldParent->GetGameObject(), &Component::OnTransformChildrenChanged);
    if (parent) NotifyHierarchy(parent->GetGameObject(), &Component::OnTransformChildrenChanged);
}

void Transform::NotifyHierarchy(GameObject* go, void (Component::*hook)()) {
    // By index: a hook may add components.
    for (size_t i = 0; i < go->Components().size(); ++i)
        if (Component* c = go->Components()[i].get(); c->IsAlive()) (c->*hook)();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        return GetGameObject()->RootIndex();
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

// Does nothing for a root object. The index counts positions after this transform is taken out:
// moving A to 2 in [A, B, C] leaves [B, C] and inserts at its end, giving [B, C, A].
void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& sib = parent->children;
    int before = GetSiblingIndex();
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // SetAsLastSibling relies on this clamp, as it passes the count from before the removal.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    if (index != before) NotifyHierarchy(parent->GetGameObject(), &Component::OnTransformChildrenChanged);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

// Takes the first live child matching each name and does not go back: if two children are called
// "a" and only the second has "b", "a/b" finds nothing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children) {
            if (c->IsAlive() && c->Name() == part) {
                next = c;
                break;
            }
        }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    // SetParent removes each child from the list, so the loop needs its own copy.
    auto copy = children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace kestrel::engine
