#include "platform/render/FrameDemand.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct Reader {
    int id;
    std::function<bool()> wants;
};

struct DemandState {
    std::vector<Reader> readers;
    int nextId = 1;
    bool requested = false;
} g;

}  // namespace

int FrameDemand::AddReader(std::function<bool()> wantsThisFrame) {
    int id = g.nextId++;
    g.readers.push_back({id, std::move(wantsThisFrame)});
    return id;
}

void FrameDemand::RemoveReader(int id) {
    std::erase_if(g.readers, [id](const Reader& r) { return r.id == id; });
}

void FrameDemand::RequestFrame() { g.requested = true; }

bool FrameDemand::TakeFrameWanted() {
    bool wanted = std::exchange(g.requested, false);
    // Every reader is asked every frame, whatever the others answer, so none misses a frame.
    for (size_t i = 0; i < g.readers.size(); ++i)
        if (g.readers[i].wants()) wanted = true;
    return wanted;
}

void FrameDemand::Reset() {
    g.readers.clear();
    g.requested = false;
}

}  // namespace eng
