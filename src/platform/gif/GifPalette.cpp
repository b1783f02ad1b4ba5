/*
 * Builds a palette by sorting samples into a coarse histogram and splitting its cells into boxes,
 * each of which yields one averaged colour. Boxes are index ranges over one shared cell array, so
 * a split merely reorders cells inside its own range. Colour matching afterwards goes through a
 * table of the same coarseness, where Nearest calls Search once per cell and remembers the answer.
 */
#include "platform/gif/GifPalette.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace eng {

namespace {

// Lies outside the 0..255 range of palette indices, so it cannot be mistaken for a stored answer.
constexpr uint16_t kUnset = 0xFFFF;
constexpr int kBits = 6, kCells = 1 << kBits, kShift = 8 - kBits;

// A histogram cell: a colour at 6 bits a channel and how many samples fell in it.
struct Cell {
    uint8_t c[3];
    uint32_t count;
    // Sums of the full 8-bit values, so the final averages keep the low bits that `c` drops.
    uint64_t sum[3];
};

struct Box {
    int begin, end;  // cells [begin, end)
    uint8_t lo[3], hi[3];
    uint64_t count;
    int longest() const {
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[best] - lo[best]) best = k;
        return best;
    }
    // Split priority: boxes with many samples and a wide spread first.
    uint64_t weight() const { return count * static_cast<uint64_t>(hi[longest()] - lo[longest()]); }
};

// Must run again whenever a box's range changes, because the count and bounds are cached and steer
// the next split.
void Shrink(Box& b, const std::vector<Cell>& cells) {
    b.count = 0;
    for (int k = 0; k < 3; ++k) {
        b.lo[k] = 255;
        b.hi[k] = 0;
    }
    for (int i = b.begin; i < b.end; ++i) {
        b.count += cells[i].count;
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], cells[i].c[k]);
            b.hi[k] = std::max(b.hi[k], cells[i].c[k]);
        }
    }
}

std::vector<Cell> Histogram(const std::vector<uint8_t>& samples) {
    std::vector<int> index(kCells * kCells * kCells, -1);
    std::vector<Cell> cells;
    // Leftover bytes that do not form a whole triplet are ignored.
    for (size_t i = 0; i + 2 < samples.size(); i += 3) {
        const int q[3] = {samples[i] >> kShift, samples[i + 1] >> kShift, samples[i + 2] >> kShift};
        int& slot = index[(q[0] << (2 * kBits)) | (q[1] << kBits) | q[2]];
        if (slot < 0) {
            slot = static_cast<int>(cells.size());
            cells.push_back(
                {{static_cast<uint8_t>(q[0]), static_cast<uint8_t>(q[1]), static_cast<uint8_t>(q[2])}, 0, {0, 0, 0}});
        }
        // Taken after the push_back, which may move the cells in memory.
        Cell& c = cells[slot];
        ++c.count;
        for (int k = 0; k < 3; ++k) c.sum[k] += samples[i + k];
    }
    return cells;
}

}  // namespace

GifPalette GifPalette::MedianCut(const std::vector<uint8_t>& samples, int maxColours) {
    maxColours = std::clamp(maxColours, 1, 256);
    GifPalette p;
    std::vector<Cell> cells = Histogram(samples);
    // Without samples the palette is a single black entry, so Nearest still has a valid index to
    // return.
    if (cells.empty()) {
        p.colours_.push_back({});
        p.lookup_.assign(kCells * kCells * kCells, kUnset);
        return p;
    }
    std::vector<Box> boxes{{0, static_cast<int>(cells.size()), {}, {}, 0}};
    Shrink(boxes[0], cells);
    while (static_cast<int>(boxes.size()) < maxColours) {
        auto it = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.weight() < b.weight(); });
        if (it->weight() == 0) break;  // every box holds one colour cell
        Box& b = *it;
        const int k = b.longest();
        std::sort(cells.begin() + b.begin, cells.begin() + b.end,
                  [k](const Cell& x, const Cell& y) { return x.c[k] < y.c[k]; });
        // The weighted median, kept off the ends so both halves hold a cell.
        uint64_t half = b.count / 2, seen = 0;
        // The loop stops one cell short of the end, so cut stays within begin + 1 .. end - 1.
        // Counts 1, 1, 1, 5 have half = 4; seen reaches just 3, and the last cell alone forms the
        // upper box.
        int cut = b.begin + 1;
        for (int i = b.begin; i < b.end - 1; ++i) {
            seen += cells[i].count;
            cut = i + 1;
            if (seen >= half) break;
        }
        // Must copy b.end before the next line shortens the lower box.
        Box upper{cut, b.end, {}, {}, 0};
        b.end = cut;
        Shrink(b, cells);
        Shrink(upper, cells);
        // Comes last because growing the vector can invalidate `b`.
        boxes.push_back(upper);
    }
    for (const Box& b : boxes) {
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (int i = b.begin; i < b.end; ++i) {
            n += cells[i].count;
            for (int k = 0; k < 3; ++k) sum[k] += cells[i].sum[k];
        }
        // Adding n / 2 rounds to nearest: a sum of 7 over 2 samples gives 4.
        auto mean = [&](int k) { return static_cast<uint8_t>((sum[k] + n / 2) / std::max<uint64_t>(n, 1)); };
        p.colours_.push_back({mean(0), mean(1), mean(2)});
    }
    p.lookup_.assign(kCells * kCells * kCells, kUnset);
    return p;
}

uint8_t GifPalette::Search(int r, int g, int b) const {
    int best = 0, bestD = INT_MAX;
    for (int i = 0; i < size(); ++i) {
        const int dr = r - colours_[i].r, dg = g - colours_[i].g, db = b - colours_[i].b;
        // Weighted like the eye: green counts most, blue least.
        const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        // Strictly less, so of equally distant colours the lowest index wins.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

uint8_t GifPalette::Nearest(int r, int g, int b) {
    // Dithering can push a channel below 0 or above 255, which would index outside the table.
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    uint16_t& cell = lookup_[((r >> kShift) << (2 * kBits)) | ((g >> kShift) << kBits) | (b >> kShift)];
    if (cell == kUnset) {
        // The cell's centre stands for every colour in it.
        const int half = 1 << (kShift - 1);
        // Red 200..203 all search as 202. Using the centre makes the answer independent of which
        // colour asked first, at the price of a match that is approximate within a cell.
        cell = Search((r >> kShift << kShift) + half, (g >> kShift << kShift) + half, (b >> kShift << kShift) + half);
    }
    return static_cast<uint8_t>(cell);
}

}  // namespace eng
