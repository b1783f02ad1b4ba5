#include "gameplay/ReplayRequest.h"

#include <utility>

#include "platform/core/Context.h"

namespace {
struct Slot {
    std::optional<ReplayRequest::Request> pending;
};
}  // namespace

void ReplayRequest::Set(Request request) { eng::Context::Current().Get<Slot>().pending = std::move(request); }

std::optional<ReplayRequest::Request> ReplayRequest::Take() {
    std::optional<Request> out;
    std::swap(out, eng::Context::Current().Get<Slot>().pending);
    return out;
}
