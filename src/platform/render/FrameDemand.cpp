/*
 * Gathers the reasons to draw a frame: standing readers, which are polled, and a one-off request
 * flag. Both are kept in the current Context, and TakeFrameWanted merges them into one answer.
 */
#include "platform/render/FrameDemand.h"
#include "platform/core/Context.h"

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
};
DemandState& S() { return Context::Current().Get<DemandState>(); }

}  // namespace

int FrameDemand::AddReader(std::function<bool()> wantsThisFrame) {
    int id = S().nextId++;
    S().readers.push_back({id, std::move(wantsThisFrame)});
    return id;
}

void FrameDemand::RemoveReader(int id) {
    std::erase_if(S().readers, [id](const Reader& r) { return r.id == id; });
}

void FrameDemand::RequestFrame() { S().requested = true; }

bool FrameDemand::TakeFrameWanted() {
    // Cleared before the readers run, so a request made inside a reader's callback stays pending
    // for the next call.
    bool wanted = std::exchange(S().requested, false);
    // Every reader is asked every frame, whatever the others answer, so none misses a frame.
    for (size_t i = 0; i < S().readers.size(); ++i)
        if (S().readers[i].wants()) wanted = true;
    return wanted;
}

// nextId keeps counting, so an old id cannot remove a reader added after the reset.
void FrameDemand::Reset() {
    S().readers.clear();
    S().requested = false;
}

}  // namespace eng
