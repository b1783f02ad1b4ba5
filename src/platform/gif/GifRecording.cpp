#include "platform/gif/GifRecording.h"

#include <algorithm>
#include <cmath>

#include "platform/gif/FrameDelta.h"

namespace eng {

namespace {
constexpr int kMinDelayCs = 2;
long Centis(double seconds) { return std::lround(seconds * 100.0); }
}  // namespace

GifRecording::GifRecording(int width, int height, int capacity, size_t maxStoredBytes)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      capacity_(std::max(1, capacity)),
      maxStoredBytes_(maxStoredBytes) {
    times_.assign(capacity_, 0.0);
    deltas_.resize(capacity_);
}

double GifRecording::timeOf(int i) const { return times_[slotOf(i)]; }

int GifRecording::delayCs(int i) const {
    // Rounding the capture times, not each gap, keeps the sum true to the recording
    // (1/30 s frames become 3, 3, 4 hundredths).
    double next = i + 1 < count_ ? timeOf(i + 1) : std::max(endTime_, timeOf(i));
    return std::max<int>(kMinDelayCs, static_cast<int>(Centis(next) - Centis(timeOf(i))));
}

void GifRecording::Advance(int i, uint8_t* frame) const { FrameDelta::Apply(deltas_[slotOf(i)], frame, frameBytes()); }

void GifRecording::StoreDelta(int i, const uint8_t* from, const uint8_t* to) {
    std::vector<uint8_t>& slot = deltas_[slotOf(i)];
    storedBytes_ -= slot.size();
    FrameDelta::Encode(from, to, frameBytes(), scratch_);
    // A slot that once held a large difference gives the room back, so a burst of motion does
    // not stay in the ring's size for the rest of the run.
    if (slot.capacity() > 2 * scratch_.size() + 4096) std::vector<uint8_t>().swap(slot);
    slot.assign(scratch_.begin(), scratch_.end());
    storedBytes_ += slot.size();
}

void GifRecording::CommitNewest() {
    if (count_ == 1) oldest_ = newest_;
    else if (count_ > 1) StoreDelta(count_ - 1, beforeNewest_.data(), newest_.data());
    beforeNewest_.swap(newest_);
}

void GifRecording::DropOldest() {
    // Every frame is committed here, so frame 1 (when there is one) has its difference.
    if (count_ > 1) {
        std::vector<uint8_t>& next = deltas_[slotOf(1)];
        FrameDelta::Apply(next, oldest_.data(), frameBytes());
        storedBytes_ -= next.size();
        next.clear();
    }
    head_ = (head_ + 1) % capacity_;
    --count_;
}

uint8_t* GifRecording::AddFrame(double seconds) {
    // The whole frames at the first one: the ring then keeps them for the whole run.
    if (newest_.empty()) {
        oldest_.assign(frameBytes(), 0);
        beforeNewest_.assign(frameBytes(), 0);
        newest_.assign(frameBytes(), 0);
    }
    CommitNewest();
    if (count_ == capacity_) DropOldest();
    while (maxStoredBytes_ && storedBytes_ > maxStoredBytes_ && count_ > 1) DropOldest();
    const int slot = slotOf(count_);
    ++count_;
    times_[slot] = seconds;
    deltas_[slot].clear();
    endTime_ = std::max(endTime_, seconds);
    return newest_.data();
}

void GifRecording::EditFrames(const std::function<void(uint8_t*)>& edit) {
    if (empty()) return;
    std::vector<uint8_t> original(firstFrame(), firstFrame() + frameBytes()), edited, previous;
    for (int i = 0; i < count_; ++i) {
        // The old difference is read before the new one replaces it.
        if (i == count_ - 1) original = newest_;
        else if (i > 0) Advance(i, original.data());
        edited = original;
        edit(edited.data());
        if (i == count_ - 1) newest_ = edited;
        else if (i == 0) oldest_ = edited;
        else StoreDelta(i, previous.data(), edited.data());
        if (i == count_ - 2) beforeNewest_ = edited;
        previous.swap(edited);
    }
}

void GifRecording::Clear() {
    head_ = count_ = 0;
    endTime_ = 0;
    storedBytes_ = 0;
    for (std::vector<uint8_t>& d : deltas_) d.clear();
    watermark.clear();
    watermarkStamped = false;
    fileStem.clear();
}

}  // namespace eng
