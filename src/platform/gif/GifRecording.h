#pragma once
// The frames of one recorded shot: small RGB pictures of one size, oldest first, each with the
// moment it was captured. A ring: once full, a new frame replaces the oldest, so a recording
// holds the last few seconds however long the shot ran. All slots are allocated with the first
// frame and reused by later recordings (Clear keeps them).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class GifRecording {
public:
    /// Frames of `width` x `height` RGB pixels; at most `capacity` of them.
    GifRecording(int width, int height, int capacity);

    int width() const { return width_; }
    int height() const { return height_; }
    int capacity() const { return capacity_; }
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// Bytes of one frame (width x height x 3).
    size_t frameBytes() const { return static_cast<size_t>(width_) * height_ * 3; }

    /// Frame `i` (0 = oldest): RGB rows top first.
    const uint8_t* frame(int i) const;
    uint8_t* mutableFrame(int i);
    /// Capture time of frame `i`, in seconds.
    double timeOf(int i) const;
    /// Hundredths of a second frame `i` stays on screen (at least 2, which every viewer
    /// honours): up to the next frame, or up to the end time for the last one.
    int delayCs(int i) const;

    /// The slot for a new frame captured at `seconds` (the oldest is dropped when full).
    uint8_t* AddFrame(double seconds);
    /// When the last frame stops showing (seconds); set when the recording ends.
    void SetEndTime(double seconds) { endTime_ = seconds; }
    double endTime() const { return endTime_; }
    /// Forgets the frames, keeps the slots.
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
    int slotOf(int i) const { return (head_ + i) % capacity_; }
    int width_, height_, capacity_;
    std::vector<std::vector<uint8_t>> slots_;
    std::vector<double> times_;
    int head_ = 0, count_ = 0;
    double endTime_ = 0;
};

}  // namespace eng
