/*
 * Collects the child transforms, sorts them if asked, and writes each one's local x and y from its
 * index, leaving z alone. Start lays out once, Update only when the flag is set, and the callback
 * comes after the cells are placed.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
    if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
    // Cleared first, so that a callback which sets it again gets another pass at the next Update.
    repositionNow = false;
    std::vector<Transform*> cells;
    for (Transform* c : transform()->children())
        if (!hideInactive || c->gameObject()->activeSelf()) cells.push_back(c);
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(cells.begin(), cells.end(),
                         [](Transform* a, Transform* b) { return a->gameObject()->name < b->gameObject()->name; });
    int n = static_cast<int>(cells.size());
    int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, n);
    // Rounds up: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines.
    int lines = n == 0 ? 0 : (n + perLine - 1) / perLine;
    int cols = arrangement == Arrangement::Horizontal ? std::min(perLine, n) : lines;
    int rows = arrangement == Arrangement::Horizontal ? lines : std::min(perLine, n);
    float ox = centered ? -(cols - 1) * cellWidth * 0.5f : 0;
    float oy = centered ? (rows - 1) * cellHeight * 0.5f : 0;
    for (int i = 0; i < n; ++i) {
        int along = i % perLine, line = i / perLine;
        int col = arrangement == Arrangement::Horizontal ? along : line;
        int row = arrangement == Arrangement::Horizontal ? line : along;
        auto& p = cells[static_cast<size_t>(i)]->localPosition;
        p = Vector3{ox + col * cellWidth, oy - row * cellHeight, p->z};
    }
    if (onReposition) onReposition();
}

}  // namespace eng
