#include "gameplay/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/CannonItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

using eng::Rect;
using eng::Vector2;
using Shape = ControlLayout::Shape;

namespace {

constexpr float kGap = PlayLayout::kClearance;

Rect Piece(float x, float y, float width, float height) {
    return {x - width * 0.5f - kGap, y - height * 0.5f - kGap, width + 2 * kGap, height + 2 * kGap};
}

void AddBox(const eng::UIWidget* w, std::vector<Shape>& out) {
    if (!w) return;
    eng::Vector3 c[4];
    w->GetWorldCorners(c);
    const Vector2 lo = PlayLayout::ToPixels(c[0]), hi = PlayLayout::ToPixels(c[2]);
    out.push_back(
        Shape::Box({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)}, false));
}

// What the pieces keep clear of on this level: the cannon's every pose, the pause and give-up
// buttons.
std::vector<Shape> Taken(const GameMainManager& gm) {
    std::vector<Shape> out;
    if (gm.cannon)
        out.push_back(
            Shape::Disc(PlayLayout::ToPixels(gm.cannon->transform()->position()), PlayLayout::kCannonRadius, false));
    for (const eng::UIButton* b : {gm.pauseListener.get(), gm.resetCurrentChance.get()})
        if (b) AddBox(b->gameObject()->GetComponent<eng::UISprite>(), out);
    return out;
}

}  // namespace

float HudLayout::Slide(float home, float y, float width, float height, const std::vector<Shape>& taken) {
    const float reach = ControlLayout::kHalfWidth - ControlLayout::kEdgeMargin - width * 0.5f;
    // Nearest first, one grid cell at a time to either side.
    for (float d = 0; d <= 2 * reach; d += ControlLayout::kCell)
        for (float x : {home - d, home + d}) {
            if (std::abs(x) > reach) continue;
            if (!ControlLayout::OverlapsAny(Piece(x, y, width, height), taken)) return x;
        }
    return home;
}

void HudLayout::Apply(GameMainManager& gm) {
    if (gm.currentGetCookies.empty() || !gm.currentGetCookies[0]) return;
    eng::Transform* hud = gm.currentGetCookies[0]->transform()->parent();
    std::vector<Shape> taken = Taken(gm);
    // The level's number first (a cannon in the middle of the top edge sits under it), as
    // printed; then the slots as one piece, then the counter beside them.
    if (eng::UILabel* l = gm.Level.get()) {
        const Vector2 s = l->printedSize();
        const float x = Slide(kLevelLabelPos.x, kLevelLabelPos.y, s.x, s.y, taken);
        l->transform()->localPosition = {x, kLevelLabelPos.y, 0};
        taken.push_back(Shape::Box(Piece(x, kLevelLabelPos.y, s.x, s.y), false));
    }
    // The slots' middle slot's centre.
    const int slots = static_cast<int>(gm.currentGetCookies.size());
    const float span = kCookieSlotStep * static_cast<float>(slots - 1);
    const float home = kCookieSlot0.x + span * 0.5f;
    const float width = span + kCookieSlotSize;
    const float x = Slide(home, kCookieSlot0.y, width, kCookieSlotSize, taken);
    for (int i = 0; i < slots; ++i) {
        const eng::Vector3 at{x - span * 0.5f + kCookieSlotStep * static_cast<float>(i), kCookieSlot0.y, 0};
        for (const std::string& name : {eng::Cat("CookieSlot", i), eng::Cat("CookieSlotBg", i)})
            if (eng::Transform* t = hud->Find(name)) t->localPosition = at;
    }
    taken.push_back(Shape::Box(Piece(x, kCookieSlot0.y, width, kCookieSlotSize), false));
    if (eng::Transform* counter = hud->Find("ShotsLeft")) {
        const float cx = Slide(kShotsLeftPos.x, kShotsLeftPos.y, kShotsLeftWidth, kCookieSlotSize, taken);
        counter->localPosition = {cx, kShotsLeftPos.y, 0};
    }
}
