#include "platform/gif/GifRecording.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int kMinDelayCs = 2;
long Centis(double seconds) { return std::lround(seconds * 100.0); }
}  // namespace

GifRecording::GifRecording(int width, int height, int capacity)
    : width_(std::max(1, width)), height_(std::max(1, height)), capacity_(std::max(1, capacity)) {
    times_.assign(capacity_, 0.0);
}

const uint8_t* GifRecording::frame(int i) const { return slots_[slotOf(i)].data(); }
uint8_t* GifRecording::mutableFrame(int i) { return slots_[slotOf(i)].data(); }
double GifRecording::timeOf(int i) const { return times_[slotOf(i)]; }

int GifRecording::delayCs(int i) const {
    // Rounding the capture times, not each gap, keeps the sum true to the recording
    // (1/30 s frames become 3, 3, 4 hundredths).
    double next = i + 1 < count_ ? timeOf(i + 1) : std::max(endTime_, timeOf(i));
    return std::max<int>(kMinDelayCs, static_cast<int>(Centis(next) - Centis(timeOf(i))));
}

uint8_t* GifRecording::AddFrame(double seconds) {
    int slot;
    if (count_ < capacity_) {
        slot = slotOf(count_);
        ++count_;
    } else {
        slot = head_;
        head_ = (head_ + 1) % capacity_;
    }
    // Every slot at the first frame: the ring then keeps one size for the whole run, instead of
    // growing with the longest shot so far (which reads as a slow leak to anyone watching).
    if (slots_.empty()) slots_.assign(capacity_, std::vector<uint8_t>(frameBytes()));
    times_[slot] = seconds;
    endTime_ = std::max(endTime_, seconds);
    return slots_[slot].data();
}

void GifRecording::Clear() {
    head_ = count_ = 0;
    endTime_ = 0;
    watermark.clear();
    watermarkStamped = false;
    fileStem.clear();
}

}  // namespace eng
