#include "platform/ui/UIPanelSorted.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"

namespace eng {

SortKey PanelSortKey(const Renderer& r, int depth) {
    const UIPanel* panel = r.gameObject()->GetComponentInParent<UIPanel>();
    const int queue = panel ? panel->SortQueue() : UIPanel::kAutomaticQueue;
    const int panelDepth = panel ? std::clamp(panel->depth, -499, 499) : 0;
    // The same key a widget of that panel and depth gets.
    return {SortingLayer::Interface, static_cast<float>(queue) * 1000.0f + static_cast<float>(panelDepth),
            static_cast<float>(depth)};
}

}  // namespace eng
