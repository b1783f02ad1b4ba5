#include "gameplay/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

using eng::Rect;
using eng::Vector2;

namespace {

// 1280 / 8 gives 160 columns and 720 / 8 gives 90 rows; a cell size that does not divide both
// would leave a strip of screen outside the grid.
constexpr int kNx = static_cast<int>(2 * ControlLayout::kHalfWidth / ControlLayout::kCell);
constexpr int kNy = static_cast<int>(2 * ControlLayout::kHalfHeight / ControlLayout::kCell);
// Likely paths: aims every few degrees across the cannon's range, marched in steps shorter
// than a cell, for as long as a ball of this speed stays in the air over the field.
constexpr float kAimStep = 3;
// At the default 1800 px/s a step covers 7.2 px, under the 8 px cell. From 2000 px/s on a step is
// a full cell or more, and a path could jump over one, so shorten this if balls get faster.
constexpr float kPathStepSeconds = 0.004f;
constexpr float kPathSeconds = 3;
// One covered path cell weighs as much as this many pixels of distance from home.
constexpr float kPixelsPerPathCell = 20;
// A path passing this near the basket's opening counts this many times.
constexpr float kNearGoal = 140;
constexpr int kGoalPathWeight = 6;

Rect CellRect(int i, int j) {
    return {-ControlLayout::kHalfWidth + i * ControlLayout::kCell,
            -ControlLayout::kHalfHeight + j * ControlLayout::kCell, ControlLayout::kCell, ControlLayout::kCell};
}

// Projection of a point set on an axis.
void Project(const std::vector<Vector2>& pts, Vector2 axis, float& lo, float& hi) {
    // Starting from an inverted range lets the first point set both ends.
    lo = std::numeric_limits<float>::max();
    hi = -lo;
    for (Vector2 p : pts) {
        float d = Vector2::Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// A polygon has radius 0, so this is its plain bounding box; a disc grows its single centre by the
// radius on each side.
void Bounds(const ControlLayout::Shape& s, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = std::numeric_limits<float>::max();
    x1 = y1 = -x0;
    for (Vector2 p : s.points) {
        x0 = std::min(x0, p.x - s.radius);
        y0 = std::min(y0, p.y - s.radius);
        x1 = std::max(x1, p.x + s.radius);
        y1 = std::max(y1, p.y + s.radius);
    }
}

// A grid over the screen with a summed-area table, so any block of cells sums in O(1).
class Grid {
public:
    // The sum table has one extra row and column of zeros, so blocks touching the left or bottom
    // edge need no special case.
    Grid() : cells_(kNx * kNy, 0), sums_((kNx + 1) * (kNy + 1), 0) {}
    int& at(int i, int j) { return cells_[j * kNx + i]; }
    // Call after the last change to the cells, since Sum reads only this table. Each entry adds
    // the totals to its left and below and subtracts their shared corner, so the loops must run
    // upward.
    void Build() {
        for (int j = 0; j < kNy; ++j)
            for (int i = 0; i < kNx; ++i)
                sum(i + 1, j + 1) = cells_[j * kNx + i] + sum(i, j + 1) + sum(i + 1, j) - sum(i, j);
    }
    /// Sum over cells i0..i0+w-1, j0..j0+h-1 (inside the grid).
    long Sum(int i0, int j0, int w, int h) const {
        // The corner block taken away twice is added back: for a 2 x 2 block at (1, 1) this is
        // S(3,3) - S(1,3) - S(3,1) + S(1,1).
        return sumc(i0 + w, j0 + h) - sumc(i0, j0 + h) - sumc(i0 + w, j0) + sumc(i0, j0);
    }
    // Marks every cell `s` touches.
    void Stamp(const ControlLayout::Shape& s) {
        float x0, y0, x1, y1;
        Bounds(s, x0, y0, x1, y1);
        // Clamping to the grid leaves an empty loop for a shape wholly off screen: one ending at x
        // = -700 gives i1 = -8 against i0 = 0.
        int i0 = std::max(0, static_cast<int>(std::floor((x0 + ControlLayout::kHalfWidth) / ControlLayout::kCell)));
        int j0 = std::max(0, static_cast<int>(std::floor((y0 + ControlLayout::kHalfHeight) / ControlLayout::kCell)));
        int i1 = std::min(kNx - 1,
                          static_cast<int>(std::floor((x1 + ControlLayout::kHalfWidth) / ControlLayout::kCell)));
        int j1 = std::min(kNy - 1,
                          static_cast<int>(std::floor((y1 + ControlLayout::kHalfHeight) / ControlLayout::kCell)));
        // The bounding box only narrows the search; the exact overlap test keeps the empty corners
        // around a disc or slanted outline free.
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (!at(i, j) && ControlLayout::Overlaps(CellRect(i, j), s)) at(i, j) = 1;
    }

private:
    long& sum(int i, int j) { return sums_[j * (kNx + 1) + i]; }
    long sumc(int i, int j) const { return sums_[j * (kNx + 1) + i]; }
    std::vector<int> cells_;
    std::vector<long> sums_;
};

bool CellOf(Vector2 p, int& i, int& j) {
    // Floor, not a plain cast: x = -641 gives -0.125, which a cast would round to column 0
    // although the point is off screen.
    i = static_cast<int>(std::floor((p.x + ControlLayout::kHalfWidth) / ControlLayout::kCell));
    j = static_cast<int>(std::floor((p.y + ControlLayout::kHalfHeight) / ControlLayout::kCell));
    return i >= 0 && i < kNx && j >= 0 && j < kNy;
}

// Counts, per cell, the swept aims whose flight passes it, each path stopping at the first solid.
void StampPaths(const ControlLayout::Level& level, Grid& solid, Grid& paths) {
    // Holds the last path that entered each cell, so several steps of one path inside a cell count
    // once; -1 matches no path.
    std::vector<int> stamp(kNx * kNy, -1);
    int arc = 0;
    const float from = std::min(level.aimFrom, level.aimTo), to = std::max(level.aimFrom, level.aimTo);
    std::vector<int> cells;
    // The small tolerance keeps the last aim despite rounding: 0 to 180 degrees in steps of 3
    // gives 61 paths.
    for (float aim = from; aim <= to + 1e-3f; aim += kAimStep, ++arc) {
        const float a = aim * 0.017453292f;
        Vector2 p = level.launch, v{level.speed * std::cos(a), level.speed * std::sin(a)};
        bool nearGoal = false;
        cells.clear();
        for (float t = 0; t < kPathSeconds; t += kPathStepSeconds) {
            p += v * kPathStepSeconds;
            v.y -= level.gravity * kPathStepSeconds;
            if (std::fabs(p.x) > ControlLayout::kHalfWidth || p.y < -ControlLayout::kHalfHeight) break;
            // Tested before the solid check, so a path that ends on a solid close to the goal
            // still gets the higher weight.
            if (level.goal && (p - *level.goal).magnitude() < kNearGoal) nearGoal = true;
            int i, j;
            if (!CellOf(p, i, j)) continue;  // above the screen: it comes down again
            if (solid.at(i, j)) break;
            if (stamp[j * kNx + i] == arc) continue;
            stamp[j * kNx + i] = arc;
            cells.push_back(j * kNx + i);
        }
        // The weight is known only once the whole path has been flown, which is why its cells are
        // collected first and added here.
        const int weight = nearGoal ? kGoalPathWeight : 1;
        for (int c : cells) paths.at(c % kNx, c / kNx) += weight;
    }
}

// For top and bottom cannons the reach is 2R wide and R + B high, 442 x 267 px at full scale; side
// cannons swap the two.
Rect FootprintAt(CANNON_DIRECTION dir, Vector2 bottomLeft, float scale) {
    const float R = ControlLayout::kKnobReach * scale, B = ControlLayout::kKnobBehind * scale;
    const bool wide = dir == CANNON_DIRECTION::BOTTOM || dir == CANNON_DIRECTION::TOP;
    return wide ? Rect{bottomLeft.x, bottomLeft.y, 2 * R, R + B} : Rect{bottomLeft.x, bottomLeft.y, R + B, 2 * R};
}

// The pivot inside a footprint (inverse of Footprint).
Vector2 PivotOf(CANNON_DIRECTION dir, const Rect& f, float scale) {
    const float R = ControlLayout::kKnobReach * scale, B = ControlLayout::kKnobBehind * scale;
    switch (dir) {
        case CANNON_DIRECTION::TOP: return {f.x + R, f.y + R};
        case CANNON_DIRECTION::LEFT: return {f.x + B, f.y + R};
        case CANNON_DIRECTION::RIGHT: return {f.x + R, f.y + R};
        case CANNON_DIRECTION::BOTTOM:
        default: return {f.x + R, f.y + B};
    }
}

// The level's occupancy: what the control must not cover, what stops a ball, and how many
// likely paths cross each cell.
struct LevelGrids {
    explicit LevelGrids(const ControlLayout::Level& level) {
        for (const ControlLayout::Shape& s : level.obstacles) {
            blocked.Stamp(s);
            if (s.stopsBall) solid.Stamp(s);
        }
        StampPaths(level, solid, paths);
        blocked.Build();
        paths.Build();
    }
    Grid blocked, solid, paths;
};

// The best spot for a control whose home pivot is `homePivot`; with `leftOnly` only spots
// with at least three quarters of the reach left of the screen's middle count, so a spot
// that merely straddles the middle does not pass for the other side.
ControlLayout::Placement Search(const ControlLayout::Level& level, const LevelGrids& grids, Vector2 homePivot,
                                bool leftOnly) {
    using CL = ControlLayout;
    const Rect home = CL::Footprint(level.dir, homePivot, 1);
    CL::Placement best;
    long bestCovered = std::numeric_limits<long>::max();
    float bestCost = std::numeric_limits<float>::max();
    for (float scale : CL::kScales) {
        const Rect size = FootprintAt(level.dir, {}, scale);
        // The footprint sits at the lower-left corner of a block of whole cells that holds it,
        // so a block free of marked cells means a footprint free of every obstacle.
        const int w = static_cast<int>(std::ceil(size.width / CL::kCell)),
                  h = static_cast<int>(std::ceil(size.height / CL::kCell));
        for (int j = 0; j + h <= kNy; ++j) {
            for (int i = 0; i + w <= kNx; ++i) {
                const Rect cell = CellRect(i, j);
                const Rect f = FootprintAt(level.dir, {cell.x, cell.y}, scale);
                if (!CL::OnScreen(f, CL::kEdgeMargin)) continue;
                if (leftOnly && f.center().x + f.width * 0.25f > 0) continue;
                const long covered = grids.blocked.Sum(i, j, w, h);
                if (covered > bestCovered) continue;
                const Vector2 d = f.center() - home.center();
                const float cost = grids.paths.Sum(i, j, w, h) * kPixelsPerPathCell + d.magnitude();
                if (covered == bestCovered && cost >= bestCost) continue;
                bestCovered = covered;
                bestCost = cost;
                best = {PivotOf(level.dir, f, scale), scale, f, covered == 0};
            }
        }
        if (bestCovered == 0) break;
    }
    return best;
}

}  // namespace

// The radius stays 0, which sends Overlaps to the separating-axis test; with fewer than three
// points the shape would overlap nothing.
ControlLayout::Shape ControlLayout::Shape::Polygon(std::vector<Vector2> pts, bool solid) {
    Shape s;
    s.points = std::move(pts);
    s.stopsBall = solid;
    return s;
}

ControlLayout::Shape ControlLayout::Shape::Disc(Vector2 centre, float r, bool solid) {
    Shape s;
    s.points = {centre};
    s.radius = r;
    s.stopsBall = solid;
    return s;
}

ControlLayout::Shape ControlLayout::Shape::Box(const Rect& r, bool solid) {
    return Polygon({{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}, solid);
}

Rect ControlLayout::Footprint(CANNON_DIRECTION dir, Vector2 pivot, float scale) {
    const float R = kKnobReach * scale, B = kKnobBehind * scale;
    switch (dir) {
        case CANNON_DIRECTION::TOP: return {pivot.x - R, pivot.y - R, 2 * R, R + B};
        case CANNON_DIRECTION::LEFT: return {pivot.x - B, pivot.y - R, R + B, 2 * R};
        case CANNON_DIRECTION::RIGHT: return {pivot.x - R, pivot.y - R, R + B, 2 * R};
        case CANNON_DIRECTION::BOTTOM:
        default: return {pivot.x - R, pivot.y - B, 2 * R, R + B};
    }
}

Vector2 ControlLayout::Home(CANNON_DIRECTION dir, Hand hand) {
    constexpr float kInset = 16;
    Rect f = FootprintAt(dir, {}, 1);
    f.x = hand == Hand::Left ? -kHalfWidth + kInset : kHalfWidth - kInset - f.width;
    f.y = -kHalfHeight + kInset;
    return PivotOf(dir, f, 1);
}

bool ControlLayout::Overlaps(const Rect& r, const Shape& s) {
    if (s.points.empty()) return false;
    if (s.radius > 0 || s.points.size() < 3) {
        Vector2 c = s.points[0];
        // Clamping the centre to the rectangle gives its nearest point; a centre inside is its own
        // nearest point, at distance 0.
        float nx = std::clamp(c.x, r.x, r.xMax()), ny = std::clamp(c.y, r.y, r.yMax());
        float dx = c.x - nx, dy = c.y - ny;
        return dx * dx + dy * dy < s.radius * s.radius;
    }
    const std::vector<Vector2> box = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    std::vector<Vector2> axes = {{1, 0}, {0, 1}};
    for (size_t i = 0; i < s.points.size(); ++i) {
        Vector2 e = s.points[(i + 1) % s.points.size()] - s.points[i];
        // A repeated point would give a zero axis, on which both projections collapse to 0 and
        // look separated, so such edges are skipped. The normals need no unit length because both
        // shapes are projected on the same one.
        if (e.sqrMagnitude() > 1e-12f) axes.push_back({-e.y, e.x});
    }
    for (Vector2 axis : axes) {
        float a0, a1, b0, b1;
        Project(box, axis, a0, a1);
        Project(s.points, axis, b0, b1);
        if (a1 <= b0 || b1 <= a0) return false;  // touching edges do not cover
    }
    return true;
}

bool ControlLayout::OverlapsAny(const Rect& r, const std::vector<Shape>& shapes) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return Overlaps(r, s); });
}

bool ControlLayout::OnScreen(const Rect& r, float margin) {
    // The limits are inclusive: with a margin of 6 a left edge at exactly -634 still passes.
    return r.x >= -kHalfWidth + margin && r.y >= -kHalfHeight + margin && r.xMax() <= kHalfWidth - margin &&
           r.yMax() <= kHalfHeight - margin;
}

ControlLayout::Placement ControlLayout::Place(const Level& level, Hand hand) {
    LevelGrids grids(level);
    const Placement right = Search(level, grids, Home(level.dir, Hand::Right), false);
    if (hand == Hand::Right) return right;
    // Only a spot as good as the right hand's: free, and no smaller. A left spot that covered
    // something, or shrank the control, would trade comfort for a worse aim.
    const Placement left = Search(level, grids, Home(level.dir, Hand::Left), true);
    if (left.clear && left.scale >= right.scale) return left;
    return right;
}
