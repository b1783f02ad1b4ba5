#pragma once
// Undo and redo for the level editor, as whole snapshots of the layout: an edit is any change
// between two quiet moments (no drag under way), so a drag is one step however many frames it
// takes, and undoing restores every position exactly as it was.
#include <cstddef>
#include <vector>

#include "data/MapTableInfo.h"
#include "platform/core/Math.h"

struct EditorSnapshot {
    MapTableInfo layout;
    eng::Vector3 ballStart;  // the test ball may stand apart from the cannon
    bool operator==(const EditorSnapshot&) const = default;
};

class EditorHistory {
public:
    static constexpr std::size_t kMaxSteps = 200;

    /// Starts over from `current` (nothing to undo or redo).
    void Reset(const EditorSnapshot& current);
    /// Records `now` as the result of an edit when it differs from the last state; true when
    /// it did (the redo steps are dropped then).
    bool Commit(const EditorSnapshot& now);
    /// The state before the last edit, which becomes the current one; null when none.
    const EditorSnapshot* Undo();
    /// The state the last undo left, which becomes the current one; null when none.
    const EditorSnapshot* Redo();
    const EditorSnapshot& current() const { return current_; }
    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }

private:
    std::vector<EditorSnapshot> undo_, redo_;
    EditorSnapshot current_;
};
