#pragma once
// Lays its children out in cells: in rows of maxPerLine (Horizontal) or columns (Vertical),
// cellWidth x cellHeight apart, the first cell at the origin, rows going down. Repositions at
// Start and whenever repositionNow is set or Reposition is called.
#include <functional>

#include "platform/core/Component.h"

namespace eng {

class Transform;

class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    /// Cells per row (Horizontal) or column (Vertical); 0: one line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    /// Inactive children take no cell.
    bool hideInactive = true;
    /// Centres the whole block on the origin instead of starting at it.
    bool centered = false;
    bool repositionNow = false;
    std::function<void()> onReposition;

    void Reposition();
    void Start() override;
    void Update() override;
};

}  // namespace eng
