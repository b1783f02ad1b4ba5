#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace eng {
namespace {

std::vector<Renderer*>& Registry() {
    // Never freed: renderers owned by statics may unregister during exit.
    static auto* all = new std::vector<Renderer*>;
    return *all;
}
uint64_t g_nextSerial = 1;

}  // namespace

Renderer::Renderer() : serial_(g_nextSerial++) { Registry().push_back(this); }

Renderer::~Renderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

SortKey Renderer::sortKey() const {
    // Larger z is farther away and drawn first.
    return {sortingLayer, -transform()->position().z, static_cast<float>(sortingOrder)};
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace eng
