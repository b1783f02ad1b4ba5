/*
 * Keeps one reference-counted record per watched transform, so colliders under the same parent
 * share its comparison. Acquire hands out slot indices, Look stamps changed records with the
 * current look number for Changed to compare, and Release frees a slot when its last holder lets
 * go.
 */
#include "platform/physics/TransformWatch.h"

#include <cstring>

#include "platform/core/GameObject.h"

namespace eng {

namespace {
TransformSnap Snap(const Transform* t) { return {t, t->parent(), t->localPosition, t->localRotation, t->localScale}; }

bool Differs(const TransformSnap& s) {
    const Transform* t = s.t;
    // Compares bits, not values: 0.0 against -0.0 counts as a change, an unchanged NaN does not.
    return s.parent != t->parent() || std::memcmp(&s.position, &t->localPosition, sizeof(Vector3)) != 0 ||
           std::memcmp(&s.rotation, &t->localRotation, sizeof(Quaternion)) != 0 ||
           std::memcmp(&s.scale, &t->localScale, sizeof(Vector3)) != 0;
}
}  // namespace

void TransformWatch::Look() {
    ++look_;
    for (Entry& e : entries_) {
        if (e.refs == 0) continue;
        if (!e.owner) {
            // Stamped again on each look, so holders keep seeing a change until they release the
            // level.
            e.changedLook = look_;
        } else if (Differs(e.snap)) {
            e.snap = Snap(e.snap.t);
            e.changedLook = look_;
        }
    }
}

void TransformWatch::Acquire(const Transform* from, const Transform* stop, std::vector<int>& out) {
    out.clear();
    for (const Transform* t = from; t && t != stop; t = t->parent()) {
        // A live record that already exists keeps its old snapshot, so a move since the last look
        // is still reported to its earlier holders.
        auto [it, added] = index_.try_emplace(t, 0);
        if (added) {
            if (free_.empty()) {
                it->second = static_cast<int>(entries_.size());
                entries_.emplace_back();
            } else {
                it->second = free_.back();
                free_.pop_back();
            }
            entries_[static_cast<size_t>(it->second)] = Entry{Snap(t), t->gameObject(), 0, 0};
        } else if (Entry& e = entries_[static_cast<size_t>(it->second)]; !e.owner) {
            // A new object where a destroyed one was: the record starts again.
            e.snap = Snap(t);
            e.owner = t->gameObject();
        }
        ++entries_[static_cast<size_t>(it->second)].refs;
        out.push_back(it->second);
    }
}

void TransformWatch::Release(std::vector<int>& levels) {
    for (int i : levels) {
        Entry& e = entries_[static_cast<size_t>(i)];
        if (--e.refs > 0) continue;
        // The key has to be read before the record is reset. The slot itself stays in entries_,
        // which keeps the other indices valid.
        index_.erase(e.snap.t);
        e = Entry{};
        free_.push_back(i);
    }
    levels.clear();
}

}  // namespace eng
