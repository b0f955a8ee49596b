/*
 * Keeps the local values as the source and derives world placement from them on demand. The local
 * setters mark the subtree dirty, and localToWorld rebuilds the cached map from the parent's when
 * next asked. Positions and point conversions use that map, while world rotation and scale are
 * gathered up the parent chain. The world setters convert to local values and go through the local
 * setters.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Transform)

void Transform::MarkDirty() {
    if (worldDirty_) {
        return;  // a dirty transform's whole subtree is dirty already
    }
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Asks the parent first, so a transform becomes clean only with all its ancestors clean. MarkDirty
// relies on this when it stops at a dirty transform.
const Transform::Affine& Transform::localToWorld() const {
    if (!worldDirty_) {
        return world_;
    }
    const double radians = static_cast<double>(localRotation_) * std::numbers::pi / 180.0;
    float cs = 1.0f;
    float sn = 0.0f;
    if (localRotation_ != 0.0f) {
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    // Scale applies before rotation: 90 degrees with scale (2, 1) gives about a=0, b=2, c=-1, d=0,
    // which takes (1, 0) to (0, 2).
    Affine local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.z = localPosition_.z;
    local.scaleZ = localScale_.z;
    if (parent_) {
        const Affine& p = parent_->localToWorld();
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // Depth has no rotation: a parent at z 1 with scaleZ 2 puts a child's local z 3 at 7.
        world_.z = p.z + p.scaleZ * local.z;
        world_.scaleZ = p.scaleZ * local.scaleZ;
    } else {
        world_ = local;
    }
    worldDirty_ = false;
    return world_;
}

Vector3 Transform::position() const {
    const Affine& m = localToWorld();
    return {m.tx, m.ty, m.z};
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// A plain sum that isn't wrapped: 270 under 180 gives 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        r += t->localRotation_;
    }
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return localToWorld().Apply(local);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    const Affine& m = localToWorld();
    return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y, m.scaleZ * local.z};
}

// Undoes the translation, then applies the inverse of the 2x2 part. For a=0, b=2, c=-1, d=0 the
// determinant is 2, and the offset (0, 2) goes back to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Affine& m = localToWorld();
    const float det = m.a * m.d - m.b * m.c;
    const float x = world.x - m.tx;
    const float y = world.y - m.ty;
    // A zero scale in x or y leaves no inverse, so the result is the local origin, z included.
    if (det == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det,
            m.scaleZ != 0.0f ? (world.z - m.z) / m.scaleZ : 0.0f};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Runtime::Current().world().SetParent(*this, parent, worldPositionStays);
}

Handle<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return {};
    }
    return Handle<Transform>(children_[static_cast<std::size_t>(index)]);
}

// Goes down one level per path part and takes the first child of that name without backtracking:
// if the first "A" has no "B", "A/B" isn't looked for in a second "A".
Handle<Transform> Transform::Find(const std::string& nameOrPath) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at && start <= nameOrPath.size()) {
        // For the last part, find gives npos, which min turns into the length; start then passes
        // the end and stops the loop.
        const std::size_t end = std::min(nameOrPath.find('/', start), nameOrPath.size());
        const std::string part = nameOrPath.substr(start, end - start);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        at = next;
        start = end + 1;
    }
    return at && at != this ? Handle<Transform>(const_cast<Transform*>(at)) : nullptr;
}

// The walk starts at this, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const auto& roots = gameObject().scene().roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    // index is the place after the move, since the item is taken out first: in [A, B, C], moving A
    // to 1 gives [B, A, C]. The result tells whether the place changed, so a move to the same
    // place notifies nobody.
    auto move = [&](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) {
            return false;
        }
        const auto from = it - list.begin();
        list.erase(it);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
        return from != clamped;
    };
    World& world = Runtime::Current().world();
    if (parent_) {
        if (move(parent_->children_, this)) {
            world.MarkStructureChanged();
            world.NotifyChildrenChanged(*parent_);
        }
    } else if (move(gameObject().scene().roots_, &gameObject())) {
        world.MarkStructureChanged();
    }
}

void Transform::SetAsLastSibling() {
    // Far above any real child count; the clamp in SetSiblingIndex brings it down to the end.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

}  // namespace Engine
