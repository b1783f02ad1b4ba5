#pragma once
// A world renderer (particles, a mesh, a trail) that lives in a popup and draws in the popup's
// panel order, at a widget depth, instead of with the world below every interface panel. So a
// coin burst or a skin model can sit above the popup's frame and below its buttons, and rises
// with the popup when the stack raises it.
#include "platform/render/Renderer.h"

namespace eng {

/// The draw key of a widget at `depth` in the panel nearest above `r` (the automatic queue
/// when no panel encloses it).
SortKey PanelSortKey(const Renderer& r, int depth);

template <class R>
class UIPanelSorted : public R {
public:
    /// Depth among the widgets of the enclosing panel.
    int depth = 0;
    SortKey sortKey() const override { return PanelSortKey(*this, depth); }
};

}  // namespace eng
