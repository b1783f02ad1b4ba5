#include "gameplay/PlayLayout.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/TutorialGuide.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "objects/ObjectTemplates.h"
#include "objects/RailBlock.h"
#include "objects/RailObject.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ComfortSettings.h"

using eng::Rect;
using eng::Vector2;
using eng::Vector3;
using Shape = ControlLayout::Shape;

namespace {

// Holds no clearance, unlike kCannonRadius; Scan adds it when it makes the disc.
constexpr float kCookieRadius = ObjectTemplates::kCookiePixels * 0.5f;
// The text keeps this far from the screen's edge, and sits this far from the cannon.
constexpr float kTextEdge = 10;
// Measured from the cannon's centre: to the text's centre above and below, but to the text box's
// near edge at the sides.
constexpr float kTextFromCannon = 100;
// Added on both sides, so a 200 by 30 text is tested as a 212 by 42 box.
constexpr float kTextPadding = 6;

// The corners of a renderer's quad in reference px, pushed out by `grow` on every side.
std::vector<Vector2> QuadCorners(const eng::MeshRenderer& r, float grow) {
    const eng::Transform* t = r.transform();
    const Vector2 h = r.size * 0.5f;
    std::vector<Vector2> pts;
    Vector2 centre = PlayLayout::ToPixels(t->position());
    // The corners run around the rectangle, so joining them in order gives an outline that does
    // not cross itself.
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector2 p = PlayLayout::ToPixels(t->TransformPoint({c.x, c.y, 0}));
        Vector2 out = p - centre;
        // Along both local axes: a rotated rectangle grows by `grow` on each side.
        Vector2 ax = (PlayLayout::ToPixels(t->TransformPoint({1, 0, 0})) - centre).normalized();
        Vector2 ay = (PlayLayout::ToPixels(t->TransformPoint({0, 1, 0})) - centre).normalized();
        // The signs tell which side of the centre a corner lies on, so each one moves outward.
        // With grow 8, an unrotated corner at (50, 20) from the centre goes to (58, 28), and one
        // at (-50, 20) to (-58, 28).
        float sx = Vector2::Dot(out, ax) >= 0 ? 1.0f : -1.0f, sy = Vector2::Dot(out, ay) >= 0 ? 1.0f : -1.0f;
        pts.push_back(p + ax * (grow * sx) + ay * (grow * sy));
    }
    return pts;
}

// Measures the pictures without padding, so callers add the clearance once. An object without
// renderers gives 0.
float FarthestCorner(const eng::GameObject* go, Vector2 from) {
    float r = 0;
    for (eng::MeshRenderer* m : go->GetComponentsInChildren<eng::MeshRenderer>())
        for (Vector2 p : QuadCorners(*m, 0)) r = std::max(r, (p - from).magnitude());
    return r;
}

void AddRenderers(const eng::GameObject* go, std::vector<Shape>& out) {
    for (eng::MeshRenderer* m : go->GetComponentsInChildren<eng::MeshRenderer>())
        out.push_back(Shape::Polygon(QuadCorners(*m, PlayLayout::kClearance), true));
}

// A piece that turns on a hinge can be anywhere its farthest corner reaches.
void AddRotate(const RotateBlock& block, std::vector<Shape>& out) {
    // Without an axis object the piece is taken to turn about its own position.
    Vector2 axis = PlayLayout::ToPixels(block.AxisObject ? block.AxisObject->transform()->position()
                                                         : block.transform()->position());
    float r = block.blockObject ? FarthestCorner(block.blockObject->gameObject(), axis) : 0;
    // The larger reach wins, so the disc covers the pictures under either object.
    r = std::max(r, FarthestCorner(block.gameObject(), axis));
    out.push_back(Shape::Disc(axis, r + PlayLayout::kClearance, true));
}

// A rail piece sweeps the rail from end to end: a box around both ends' reach.
void AddRail(const RailBlock& block, std::vector<Shape>& out) {
    // With no rail there is no path to sweep, so the block counts where it stands.
    if (!block.rail) return AddRenderers(block.gameObject(), out);
    const eng::Transform* rail = block.rail->transform();
    // The rail's ends lie at half a unit either side of its local origin; its transform supplies
    // the real length and angle.
    Vector2 a = PlayLayout::ToPixels(rail->TransformPoint({-0.5f, 0, 0}));
    Vector2 b = PlayLayout::ToPixels(rail->TransformPoint({0.5f, 0, 0}));
    float r = 0;
    if (block.block) {
        // The reach is taken from the moving block's own centre, so it does not depend on where
        // along the rail the block is now.
        Vector2 c = PlayLayout::ToPixels(block.block->transform()->position());
        r = FarthestCorner(block.block->gameObject(), c);
    }
    // The floor of half of 0.07 world units gives a rail with no block, or a tiny one, a box of
    // some thickness.
    r = std::max(r, 0.07f * 0.5f * PlayLayout::kPixelsPerUnit) + PlayLayout::kClearance;
    Vector2 u = (b - a).normalized();
    // A unit vector has squared length 1, so a value under 0.5 means the ends coincide and give no
    // direction. The x axis then stands in, and the box becomes a square around that point.
    if (u.sqrMagnitude() < 0.5f) u = {1, 0};
    Vector2 n{-u.y, u.x};
    Vector2 a0 = a - u * r, b0 = b + u * r;
    // Ends at (0, 0) and (100, 0) with r = 20 give a box from (-20, -20) to (120, 20).
    out.push_back(Shape::Polygon({a0 - n * r, b0 - n * r, b0 + n * r, a0 + n * r}, true));
}

void AddWidget(const eng::UIWidget* w, std::vector<Shape>& out) {
    // Lets AddHud pass fields that are not set without checking each one.
    if (!w) return;
    Vector3 c[4];
    w->GetWorldCorners(c);
    Vector2 lo = PlayLayout::ToPixels(c[0]), hi = lo;
    // Taking the extremes of the four corners makes the result independent of their order and of
    // the widget's pivot.
    for (const Vector3& p : c) {
        Vector2 q = PlayLayout::ToPixels(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const float g = PlayLayout::kClearance;
    out.push_back(Shape::Box({lo.x - g, lo.y - g, hi.x - lo.x + 2 * g, hi.y - lo.y + 2 * g}, false));
}

// A label's printed text (its widget may be far wider than the words).
Rect PrintedRect(const eng::UILabel& l) {
    // Treats the label's position as the middle of its text.
    Vector2 c = PlayLayout::ToPixels(l.transform()->position());
    Vector2 s = l.printedSize();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

void AddHud(const GameMainManager& gm, std::vector<Shape>& out) {
    auto sprite = [](eng::UIButton* b) { return b ? b->gameObject()->GetComponent<eng::UISprite>() : nullptr; };
    AddWidget(sprite(gm.pauseListener.get()), out);
    AddWidget(sprite(gm.resetCurrentChance.get()), out);
    for (eng::UISprite* s : eng::Pointers(gm.currentGetCookies)) AddWidget(s, out);
    if (gm.Level) {
        Rect r = PrintedRect(*gm.Level);
        const float g = PlayLayout::kClearance;
        out.push_back(Shape::Box({r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g}, false));
    }
    for (eng::UIWidget* w : eng::Pointers(gm.hudWidgets)) AddWidget(w, out);
}

// Gives the aiming range in degrees, a half turn for each direction. The range to the right runs
// from 90 to 270 rather than wrapping, so `from` stays below `to`.
void AimRange(CANNON_DIRECTION dir, float& from, float& to) {
    switch (dir) {
        case CANNON_DIRECTION::LEFT: from = -90, to = 90; return;
        case CANNON_DIRECTION::RIGHT: from = 90, to = 270; return;
        case CANNON_DIRECTION::TOP: from = -180, to = 0; return;
        case CANNON_DIRECTION::BOTTOM:
        default: from = 0, to = 180; return;
    }
}

}  // namespace

Vector2 PlayLayout::ToPixels(Vector3 world) { return {world.x * kPixelsPerUnit, world.y * kPixelsPerUnit}; }

// Moves the origin from the screen's centre to its bottom-left corner; the size is unchanged.
Rect PlayLayout::ToBottomLeft(const Rect& r) {
    return {r.x + ControlLayout::kHalfWidth, r.y + ControlLayout::kHalfHeight, r.width, r.height};
}

Rect PlayLayout::BasketRect(const GameMainManager& gm) {
    // Returns an empty rectangle without a basket picture; Scan makes the same test first, so it
    // never adds that as an obstacle.
    if (!gm.goal || !gm.goal->mesh) return {};
    std::vector<Vector2> pts = QuadCorners(*gm.goal->mesh, 0);
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect PlayLayout::ShotTextRect(const GameMainManager& gm) {
    if (!gm.shotTextTransform) return {};
    auto* label = gm.shotTextTransform->gameObject()->GetComponent<eng::UILabel>();
    if (!label) return {};
    return PrintedRect(*label);
}

ControlLayout::Level PlayLayout::Scan(const GameMainManager& gm) {
    ControlLayout::Level level;
    level.dir = gm.controller ? gm.controller->limitDir : CANNON_DIRECTION::BOTTOM;
    AimRange(level.dir, level.aimFrom, level.aimTo);
    // Speed and gravity are scaled like the positions, so a flight can be worked out wholly in
    // pixels. Gravity is a positive amount here, not a downward vector.
    level.speed = gm.ballVelocity * kPixelsPerUnit;
    level.gravity = 9.81f * kPixelsPerUnit;
    // Uses the ball's start position, not where it is at the moment.
    if (gm.ball) level.launch = ToPixels(gm.ball->StartPos);
    auto& out = level.obstacles;
    for (const auto& ref : gm.blocks) {
        // An entry may no longer point to a block, and an inactive block takes up no room.
        const BlockBase* b = ref.get();
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        // The moving kinds are tested first; the plain case would cover just their present pose.
        if (auto* rotate = dynamic_cast<const RotateBlock*>(b)) AddRotate(*rotate, out);
        else if (auto* rail = dynamic_cast<const RailBlock*>(b)) AddRail(*rail, out);
        else AddRenderers(b->gameObject(), out);
    }
    if (gm.goal && gm.goal->mesh) {
        Rect r = BasketRect(gm);
        // The target is the middle of the basket's top edge, where the ball enters.
        level.goal = Vector2{r.center().x, r.yMax()};
        const float g = kClearance;
        // The rectangle's y is its bottom, so the extra height keeps space free above the basket
        // and none below.
        out.push_back(Shape::Box({r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g + kAboveBasket}, true));
    }
    if (gm.cannon) out.push_back(Shape::Disc(ToPixels(gm.cannon->transform()->position()), kCannonRadius, false));
    for (const auto& ref : gm.cookies)
        if (const CookieObject* c = ref.get())
            out.push_back(Shape::Disc(ToPixels(c->transform()->position()), kCookieRadius + kClearance, false));
    AddHud(gm, out);
    return level;
}

// Returns the centre for the text. The control is tested separately because the scanned obstacles
// do not include it.
Vector2 PlayLayout::PlaceShotText(const GameMainManager& gm, const ControlLayout::Level& level, const Rect& control,
                                  Vector2 size) {
    const Vector2 cannon = gm.cannon ? ToPixels(gm.cannon->transform()->position()) : level.launch;
    const Vector2 box{size.x + 2 * kTextPadding, size.y + 2 * kTextPadding};
    const Vector2 c = control.center();
    // Near the cannon first (below it, as the level always had it), then beside the control.
    const Vector2 candidates[] = {
        cannon - Vector2{0, kTextFromCannon},
        cannon + Vector2{0, kTextFromCannon},
        cannon + Vector2{kTextFromCannon + box.x * 0.5f, 0},
        cannon - Vector2{kTextFromCannon + box.x * 0.5f, 0},
        {c.x, control.yMax() + box.y * 0.5f + kClearance},
        {c.x, control.y - box.y * 0.5f - kClearance},
        {control.x - box.x * 0.5f - kClearance, c.y},
        {control.xMax() + box.x * 0.5f + kClearance, c.y},
    };
    // Order is preference: the first candidate that passes the three tests wins.
    for (Vector2 at : candidates) {
        Rect r{at.x - box.x * 0.5f, at.y - box.y * 0.5f, box.x, box.y};
        if (!ControlLayout::OnScreen(r, kTextEdge)) continue;
        if (ControlLayout::OverlapsAny(r, level.obstacles)) continue;
        // Both sides must be positive: boxes that merely touch along an edge do not count as
        // overlapping.
        if (Rect::Intersect(r, control).width > 0 && Rect::Intersect(r, control).height > 0) continue;
        return at;
    }
    // Nowhere free: below the cannon, pulled onto the screen.
    Vector2 at = candidates[0];
    // These are the farthest the centre may go: a box 212 wide must stay 106 + 10 = 116 inside the
    // half width. The clamp needs a box smaller than the screen less its edges, or its bounds
    // would cross.
    const float hx = ControlLayout::kHalfWidth - kTextEdge - box.x * 0.5f;
    const float hy = ControlLayout::kHalfHeight - kTextEdge - box.y * 0.5f;
    return {std::clamp(at.x, -hx, hx), std::clamp(at.y, -hy, hy)};
}

void PlayLayout::Apply(GameMainManager& gm) {
    ControlLayout::Level level = Scan(gm);
    const ControlLayout::Hand hand = ComfortSettings::Hand() == AimHand::Left ? ControlLayout::Hand::Left
                                                                              : ControlLayout::Hand::Right;
    ControlLayout::Placement place = ControlLayout::Place(level, hand);
    if (gm.controller) gm.controller->Place(place.pivot, place.scale, place.rect);
    // The tutorial hand draws its arc around the control's pivot, wherever the control went.
    if (TutorialGuide* guide = gm.firstGuide.get(); guide && guide->endPos && guide->startPos) {
        guide->endPos->localPosition = {place.pivot.x, place.pivot.y, 0};
        guide->startPos->localPosition = {place.pivot.x, place.pivot.y + TutorialGuide::kArcRadius, 0};
        if (guide->target && !guide->IsShowing()) guide->target->localPosition = guide->startPos->localPosition;
    }
    if (!gm.shotTextTransform) return;
    auto* label = gm.shotTextTransform->gameObject()->GetComponent<eng::UILabel>();
    Vector2 size = label ? label->printedSize() : Vector2{200, 30};
    Vector2 at = PlaceShotText(gm, level, place.rect, size);
    gm.shotTextTransform->localPosition = {at.x, at.y, 0};
}
