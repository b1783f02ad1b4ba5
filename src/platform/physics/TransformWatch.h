#pragma once
// Shared records of the transforms colliders hang from (internal). Every transform is compared
// with its record once per look, in one pass over a compact table; a collider then only asks
// whether one of its levels changed in this look. Forty blocks under one parent compare that
// parent once, not forty times.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsState.h"

namespace eng {

class GameObject;

class TransformWatch {
public:
    /// Compares every recorded transform with its record and notes the ones that changed.
    void Look();
    /// Records (or shares) the levels from `from` up to, not including, `stop`; their
    /// indices go to `out`, which must have been released.
    void Acquire(const Transform* from, const Transform* stop, std::vector<int>& out);
    void Release(std::vector<int>& levels);
    /// True when one of the levels moved, turned, scaled, got another parent or went away
    /// in the last look.
    bool Changed(const std::vector<int>& levels) const {
        for (int i : levels)
            if (entries_[static_cast<size_t>(i)].changedLook == look_) return true;
        return false;
    }

private:
    struct Entry {
        TransformSnap snap;
        Ref<GameObject> owner;  // a level whose object is gone is never read again
        int refs = 0;
        uint32_t changedLook = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<const Transform*, int> index_;
    std::vector<int> free_;
    uint32_t look_ = 1;
};

}  // namespace eng
