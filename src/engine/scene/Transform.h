#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

// The placement of an object: local position, rotation (degrees about z) and scale relative to
// its parent, world values through the parent chain, and the ordered list of children.
class Transform : public Component {
    ENGINE_COMPONENT(Transform, Component, "Engine.Transform")

public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up the chain (exact without rotations).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // A direction or offset through rotation and scale, without translation.
    Vector3 TransformVector(Vector3 local) const;

    Handle<Transform> parent() const { return parent_ ? Handle<Transform>(parent_) : nullptr; }
    Transform* parentRaw() const { return parent_; }
    // Makes this a child of parent (or a root of its scene for none). With worldPositionStays
    // the world placement is kept, else the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(const Handle<Transform>& parent, bool worldPositionStays = true) {
        SetParent(parent.Get(), worldPositionStays);
    }

    int childCount() const { return static_cast<int>(children_.size()); }
    Handle<Transform> GetChild(int index) const;
    Transform* GetChildRaw(int index) const { return children_[index]; }
    // A direct child by name, or by a slash-separated path of names; none when absent.
    Handle<Transform> Find(const std::string& nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The z-rotation-and-scale affine map from local to world coordinates: x' = a*x + c*y + tx.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, scaleZ = 1;
        Vector3 Apply(Vector3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + scaleZ * p.z};
        }
    };
    const Affine& localToWorld() const;

private:
    friend class World;
    friend class GameObject;

    void MarkDirty();

    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

}  // namespace Engine
