#pragma once
// Position, rotation and scale of a GameObject relative to its parent; world values derived.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TransformField.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    GameObject* gameObject() const { return gameObject_; }

    TransformField<Vector3> localPosition;
    TransformField<Quaternion> localRotation;
    TransformField<Vector3> localScale{Vector3{1, 1, 1}};

    /// The stamp of the last change of this level: its pose or its parent.
    uint64_t changeStamp() const {
        return std::max({localPosition.stamp(), localRotation.stamp(), localScale.stamp(), parentStamp_});
    }
    /// The newest change stamp from this level up to, not including, `stop` (null: the root):
    /// a world pose below `stop` moved since stamp S exactly when this is greater than S.
    uint64_t chainStamp(const Transform* stop = nullptr) const {
        uint64_t s = 0;
        for (const Transform* t = this; t && t != stop; t = t->parent_) s = std::max(s, t->changeStamp());
        return s;
    }
    /// The stamp the next change will be newer than.
    static uint64_t currentStamp() { return transform_detail::CurrentStamp(); }

    /// Sets local position and rotation as one change, with one stamp.
    void SetLocalPose(const Vector3& position, const Quaternion& rotation) {
        uint64_t stamp = 0;
        localPosition.Assign(position, stamp);
        localRotation.Assign(rotation, stamp);
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation->eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    /// World scale, ignoring shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

    /// Moves by `delta` in world space (local space when `local`).
    void Translate(Vector3 delta, bool local = false);
    /// Rotates by Euler degrees about the local axes.
    void Rotate(Vector3 eulerDegrees);

    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by name or by a "a/b/c" path of names, inactive ones included.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root();

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    uint64_t parentStamp_ = 0;  // when it last got another parent
    std::vector<Transform*> children_;
};

}  // namespace eng
