#pragma once
// A world renderer (a mesh quad, particles, a line) placed among interface widgets: it draws in
// the render queue of the nearest panel above it, at `depth` among that panel's widgets, so a
// shop preview can sit on a card and under a label like any sprite. The object must be in the
// interface layer for the interface camera to draw it.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIPanel.h"

template <class Base>
class InterfaceOrdered : public Base {
public:
    /// Widget depth inside the panel.
    int depth = 0;

    eng::SortKey sortKey() const override {
        // The panel lookup is redone only when panels or widgets came or went.
        if (generation_ != eng::UIPanel::generation() || !panel_) {
            panel_ = this->gameObject()->template GetComponentInParent<eng::UIPanel>();
            generation_ = eng::UIPanel::generation();
        }
        const eng::UIPanel* p = panel_.get();
        int queue = p ? p->SortQueue() : eng::UIPanel::kAutomaticQueue;
        int panelDepth = p ? std::clamp(p->depth, -499, 499) : 0;
        return {eng::SortingLayer::Interface, static_cast<float>(queue) * 1000.0f + static_cast<float>(panelDepth),
                static_cast<float>(depth)};
    }

private:
    mutable eng::Ref<eng::UIPanel> panel_;
    mutable unsigned generation_ = 0;
};
