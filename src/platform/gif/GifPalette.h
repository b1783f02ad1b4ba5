#pragma once
// One palette for a whole GIF, chosen by median cut over pixels sampled from its frames, and a
// fast nearest-colour lookup. A single palette keeps colours steady from frame to frame, which
// both looks calmer and lets unchanged pixels turn transparent.
#include <array>
#include <cstdint>
#include <vector>

namespace eng {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class GifPalette {
public:
    /// At most `maxColours` (1..256) colours that represent `samples` (RGB triplets) well.
    static GifPalette MedianCut(const std::vector<uint8_t>& samples, int maxColours);

    int size() const { return static_cast<int>(colours_.size()); }
    const Rgb& colour(int i) const { return colours_[i]; }
    const std::vector<Rgb>& colours() const { return colours_; }
    /// Index of the nearest colour to (r, g, b), through a lookup at 6 bits a channel filled
    /// on first use of each cell. Not thread-safe: one palette per encoding thread.
    uint8_t Nearest(int r, int g, int b);

private:
    uint8_t Search(int r, int g, int b) const;
    std::vector<Rgb> colours_;
    std::vector<uint16_t> lookup_;  // 64^3 cells; kUnset until asked
};

}  // namespace eng
