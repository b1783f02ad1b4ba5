/*
 * Keeps each context's list of live renderers: construction numbers and appends a renderer,
 * destruction takes it out, and the device reads the list each frame.
 */
#include "platform/render/Renderer.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace eng {
namespace {

struct Renderers {
    std::vector<Renderer*> all;
    uint64_t nextSerial = 1;
};
Renderers& Registered() { return Context::Current().Get<Renderers>(); }
std::vector<Renderer*>& Registry() { return Registered().all; }

}  // namespace

Renderer::Renderer() : serial_(Registered().nextSerial++) { Registry().push_back(this); }

Renderer::~Renderer() {
    auto& all = Registry();
    // The others keep their order, so serials still rise along the list and its last entry is the
    // newest.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

SortKey Renderer::sortKey() const {
    // Larger z is farther away and drawn first.
    return {sortingLayer, -transform()->position().z, static_cast<float>(sortingOrder)};
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace eng
