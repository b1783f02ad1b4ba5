#pragma once
// The frames of one recorded shot: small RGB pictures of one size, oldest first, each with the
// moment it was captured. A ring: once full, a new frame replaces the oldest, so a recording
// holds the last few seconds however long the shot ran.
//
// Kept small: the oldest frame whole, every later one as its difference from the one before
// (FrameDelta), and the newest whole again while it is being drawn into. Dropping the oldest
// applies the next frame's difference to it. Frames are read in order through a GifFrameReader,
// which rebuilds them one at a time, so readers on several threads each keep their own picture.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GifRecording {
public:
    /// Frames of `width` x `height` RGB pixels; at most `capacity` of them, and, when
    /// `maxStoredBytes` is not 0, the oldest are dropped while the differences kept take more.
    GifRecording(int width, int height, int capacity, size_t maxStoredBytes = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    int capacity() const { return capacity_; }
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// Bytes of one frame (width x height x 3).
    size_t frameBytes() const { return static_cast<size_t>(width_) * height_ * 3; }
    /// Bytes the frame differences take (the whole frames kept beside them not counted).
    size_t storedBytes() const { return storedBytes_; }

    /// Capture time of frame `i`, in seconds.
    double timeOf(int i) const;
    /// Hundredths of a second frame `i` stays on screen (at least 2, which every viewer
    /// honours): up to the next frame, or up to the end time for the last one.
    int delayCs(int i) const;

    /// The picture for a new frame captured at `seconds` (the oldest is dropped when full): RGB
    /// rows top first, to be filled before the next AddFrame.
    uint8_t* AddFrame(double seconds);
    /// Calls `edit` on every frame, oldest first, and keeps what it leaves.
    void EditFrames(const std::function<void(uint8_t*)>& edit);
    /// When the last frame stops showing (seconds); set when the recording ends.
    void SetEndTime(double seconds) { endTime_ = seconds; }
    double endTime() const { return endTime_; }
    /// Forgets the frames, keeps the buffers.
    void Clear();

    /// Text stamped into the corner of every frame, and whether it has been stamped.
    std::string watermark;
    bool watermarkStamped = false;
    /// A point of the picture the watermark must not cover (where the ball lands), as a
    /// fraction of the frame from its bottom-left corner, y up; negative: none.
    float keepClearX = -1, keepClearY = -1;
    /// The name the shared file starts with ("CandyShot-Level3").
    std::string fileStem;

private:
    friend class GifFrameReader;
    int slotOf(int i) const { return (head_ + i) % capacity_; }
    /// Frame 0 whole.
    const uint8_t* firstFrame() const { return count_ == 1 ? newest_.data() : oldest_.data(); }
    const uint8_t* lastFrame() const { return newest_.data(); }
    /// Turns `frame`, holding frame i - 1, into frame i (0 < i < count - 1).
    void Advance(int i, uint8_t* frame) const;
    void StoreDelta(int i, const uint8_t* from, const uint8_t* to);
    void CommitNewest();
    void DropOldest();

    int width_, height_, capacity_;
    size_t maxStoredBytes_, storedBytes_ = 0;
    std::vector<double> times_;
    std::vector<std::vector<uint8_t>> deltas_;  // by slot: frame i from frame i - 1
    std::vector<uint8_t> oldest_, beforeNewest_, newest_, scratch_;
    int head_ = 0, count_ = 0;
    double endTime_ = 0;
};

}  // namespace eng
