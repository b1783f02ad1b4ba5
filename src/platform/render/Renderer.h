#pragma once
// Base of every drawable component. Renderers register themselves while they exist; the device
// draws the active, enabled ones in sort-key order through each camera whose culling mask
// includes their object's layer.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class RenderContext;

enum SortingLayer {
    Background = 0,
    Blocks = 10,
    Basket = 20,
    Cookies = 30,
    Ball = 40,
    Lines = 50,
    Effects = 60,
    Interface = 100,
};

/// Draw order, compared member by member, smaller first. World renderers use
/// {sortingLayer, -z (larger z is farther, drawn first), sortingOrder}; interface widgets use
/// {Interface, render queue, depth}. Equal keys keep creation order.
struct SortKey {
    int layer = 0;
    float primary = 0;
    float secondary = 0;
    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (primary != o.primary) return primary < o.primary;
        return secondary < o.secondary;
    }
    bool operator==(const SortKey&) const = default;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = SortingLayer::Background;
    int sortingOrder = 0;

    /// Draws through `ctx` (current camera set). Called only for active, enabled renderers.
    virtual void Draw(RenderContext& ctx) = 0;
    /// Default: {sortingLayer, -world z, sortingOrder}.
    virtual SortKey sortKey() const;
    /// Alpha set by an Animation on this renderer's subtree; multiplies what it draws.
    virtual void ApplyAnimatedAlpha(float a) { animatedAlpha_ = a; }
    float animatedAlpha() const { return animatedAlpha_; }
    /// Creation serial, the last tie-breaker of the draw order.
    uint64_t serial() const { return serial_; }

    /// Every live renderer, in creation order (active or not).
    static const std::vector<Renderer*>& All();

private:
    float animatedAlpha_ = 1;
    uint64_t serial_ = 0;
};

}  // namespace eng
