/*
 * Stores only local values and derives world ones by walking up the parent chain on each call,
 * with no cached matrix. World setters convert through the parent's inverse and assign the local
 * field, which takes a new change stamp if the value differs. Sibling order is the order of the
 * parent's child list, or of Runtime's root list when there is no parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace eng {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition.get();
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation.get(); }

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale.get();
}

void Transform::Translate(Vector3 delta, bool local) {
    // Only rotation is applied, not scale, so a local delta still counts in world units.
    if (local) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 e) { localRotation = (localRotation * Quaternion::Euler(e)).normalized(); }

Transform* Transform::GetChild(int i) const {
    return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}

// Backtracks over equal names: with two children called a, the path a/b tries the second when the
// first has no b.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Runtime::RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Runtime::MutableRootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index applies after the removal: in A B C, moving A to 1 gives B A C. Clamping lets
    // SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Runtime::HierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf counts the transform itself, so this refuses both itself and its descendants as
    // parent; a cycle would make the upward walks endless.
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read before parent_ changes, because it derives from the old chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    Runtime::Detach(this);
    parent_ = parent;
    parentStamp_ = transform_detail::NextStamp();
    Runtime::Attach(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3; under 0 no quotient exists, so the
        // axis takes 6.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = Vector3{div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Runtime::ActiveChanged(gameObject_, wasActive);
}

}  // namespace eng
