/*
 * Keeps the current snapshot apart from two stacks: undo and redo push it onto one and take the
 * newest from the other. The pointers they return refer to current_, so its contents change with
 * the next step.
 */
#include "editor/EditorHistory.h"

void EditorHistory::Reset(const EditorSnapshot& current) {
    undo_.clear();
    redo_.clear();
    current_ = current;
}

bool EditorHistory::Commit(const EditorSnapshot& now) {
    // An equal state returns before redo_ is cleared, so committing right after an undo keeps the
    // redo steps.
    if (now == current_) return false;
    undo_.push_back(std::move(current_));
    // A long session keeps its most recent steps.
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
    current_ = now;
    redo_.clear();
    return true;
}

const EditorSnapshot* EditorHistory::Undo() {
    if (undo_.empty()) return nullptr;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return &current_;
}

const EditorSnapshot* EditorHistory::Redo() {
    if (redo_.empty()) return nullptr;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return &current_;
}
