/*
 * Draws a named atlas sprite over the widget's local rectangle, placed in the world by the
 * transform's matrix. OnFill looks up the sprite and its uv rectangle and passes both to the fill
 * method for the current type. The partial fills cut the shape and the uvs by the same fractions,
 * so the picture is cropped and not squeezed. An empty sprite name is allowed and draws the same
 * shapes with a null texture, while an unknown name draws nothing.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/render/RenderContext.h"

namespace eng {
namespace {

// Fractions run from the low edges to the high ones: (0, 0) is the bottom left corner, (0.5, 0)
// the bottom middle.
Vector2 Lerp(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }

/// Where the ray from `c` at `deg` degrees leaves rectangle `r`.
Vector2 RayToEdge(const Rect& r, Vector2 c, float deg) {
    // Expects `c` inside `r` or on its edge. Each side the ray faces gives a distance t, and the
    // nearest wins: from the centre of a 100 by 40 rectangle at 0 degrees, the right side gives t
    // = 50. The 1e-6 threshold matters because the cosine of 90 degrees comes out as a tiny
    // non-zero number; with `c` on the left edge it could give t = 0 and collapse the point onto
    // `c`.
    float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// The result lies between -180 and 180 degrees, so FillRadial has to try whole turns around it.
float AngleOf(Vector2 c, Vector2 p) { return std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg; }

}  // namespace

const SpriteInfo* UISprite::GetAtlasSprite() const {
    // A sprite once found is reused until the name changes. A failed lookup leaves cached_ null
    // and is repeated on each call, so a sprite that becomes available later is still picked up.
    if (cachedName_ != spriteName || !cached_) {
        cachedName_ = spriteName;
        cached_ = spriteName.empty() ? nullptr : Atlas::FindSprite(spriteName);
        if (!cached_ && !spriteName.empty())
            Log::Once(LogLevel::Warning, "sprite:" + spriteName, "Sprite not found in any atlas: " + spriteName);
    }
    return cached_;
}

void UISprite::MakePixelPerfect() {
    if (const SpriteInfo* s = GetAtlasSprite()) {
        width = std::max(1, Mathf::RoundToInt(s->width()));
        height = std::max(1, Mathf::RoundToInt(s->height()));
    }
}

void UISprite::OnFill(RenderContext& ctx) {
    const SpriteInfo* s = GetAtlasSprite();
    Rect r = localRect();
    Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
    if (!s && !spriteName.empty()) return;  // a missing sprite draws nothing rather than a box
    switch (type) {
        case UISpriteType::Simple: FillSimple(ctx, s, r, uv); break;
        case UISpriteType::Sliced: FillSliced(ctx, s, r, uv); break;
        case UISpriteType::Filled:
            if (fillAmount <= 0.0001f) return;
            if (fillDirection == UIFillDirection::Horizontal || fillDirection == UIFillDirection::Vertical)
                FillLinear(ctx, s, r, uv);
            else FillRadial(ctx, s, r, uv);
            break;
    }
}

void UISprite::FillSimple(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv) {
    ctx.DrawRect(s ? s->texture.get() : nullptr, transform()->localToWorldMatrix(), r, uv, drawColor());
}

void UISprite::FillSliced(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv) {
    if (!s || (s->border[0] + s->border[1] + s->border[2] + s->border[3]) == 0) {
        FillSimple(ctx, s, r, uv);
        return;
    }
    // Border sizes in local units and in uv, per side: left, bottom, right, top.
    float bl = s->border[0] / s->scale, bb = s->border[1] / s->scale;
    float br = s->border[2] / s->scale, bt = s->border[3] / s->scale;
    // A widget smaller than its borders shrinks them proportionally.
    float sx = std::min(1.0f, r.width / std::max(1e-3f, bl + br)),
          sy = std::min(1.0f, r.height / std::max(1e-3f, bb + bt));
    // Four cut lines bound three columns. Borders of 20 and 30 on a width of 100 cut at 0, 20, 70
    // and 100; on a width of 25 they are halved, giving 0, 10, 10 and 25 with an empty middle.
    float xs[4] = {r.xMin(), r.xMin() + bl * sx, r.xMax() - br * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bb * sy, r.yMax() - bt * sy, r.yMax()};
    // The uv cuts use the full border as a share of the sprite's size, so a shrunken border still
    // shows all of its art.
    float us[4] = {uv.xMin(), uv.xMin() + uv.width * s->border[0] / s->w, uv.xMax() - uv.width * s->border[2] / s->w,
                   uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + uv.height * s->border[1] / s->h, uv.yMax() - uv.height * s->border[3] / s->h,
                   uv.yMax()};
    Matrix4x4 world = transform()->localToWorldMatrix();
    Color c = drawColor();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A side without a border, or a middle squeezed out by the borders, leaves an empty
            // cell.
            if (part.width <= 0 || part.height <= 0) continue;
            ctx.DrawRect(s->texture.get(), world, part, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
}

void UISprite::FillLinear(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    Rect part = r, puv = uv;
    if (fillDirection == UIFillDirection::Horizontal) {
        part.width = r.width * f;
        puv.width = uv.width * f;
        // Shape and uv must move together: 0.25 of a 200 wide rectangle is its last 50 units,
        // showing the last quarter of the sprite.
        if (invert) {
            part.x = r.xMax() - part.width;
            puv.x = uv.xMax() - puv.width;
        }
    } else {
        part.height = r.height * f;
        puv.height = uv.height * f;
        if (invert) {
            part.y = r.yMax() - part.height;
            puv.y = uv.yMax() - puv.height;
        }
    }
    ctx.DrawRect(s ? s->texture.get() : nullptr, transform()->localToWorldMatrix(), part, puv, drawColor());
}

void UISprite::FillRadial(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // Centre and sweep: Radial90 turns about the bottom-left corner from up to right,
    // Radial180 about the bottom middle from left to right, Radial360 about the centre from
    // the top, all clockwise (counter-clockwise when inverted).
    Vector2 c;
    float start = 90, sweep = 90;
    switch (fillDirection) {
        case UIFillDirection::Radial90:
            c = Lerp(r, 0, 0);
            start = 90;
            sweep = 90;
            break;
        case UIFillDirection::Radial180:
            c = Lerp(r, 0.5f, 0);
            start = 180;
            sweep = 180;
            break;
        default:
            c = Lerp(r, 0.5f, 0.5f);
            start = 90;
            sweep = 360;
            break;
    }
    float dir = invert ? 1.0f : -1.0f;
    // Angles grow counter-clockwise from the right, hence the negative direction for clockwise.
    // Radial360 at 0.25 runs from 90 to 0 degrees; on a square it passes the corner at 45, so the
    // outline is top middle, top right corner, right middle.
    float end = start + dir * sweep * f;
    // Boundary points: the start, every corner passed on the way, the end.
    std::vector<float> angles{start};
    Vector2 corners[4] = {Lerp(r, 0, 0), Lerp(r, 0, 1), Lerp(r, 1, 1), Lerp(r, 1, 0)};
    std::vector<float> cornerAngles;
    // A corner that is itself the pivot, as in Radial90, has no direction and is left out.
    for (Vector2 p : corners)
        if ((p - c).sqrMagnitude() > 1e-6f) cornerAngles.push_back(AngleOf(c, p));
    float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> between;
    // The sweep can leave the range of AngleOf: a square's bottom left corner at -135 is met at
    // 225 in an inverted full turn from 90 to 450. The strict comparisons drop corners that
    // coincide with the start or end, which are added separately.
    for (float a : cornerAngles)
        for (float k = -720; k <= 720; k += 360)
            if (a + k > lo && a + k < hi) between.push_back(a + k);
    std::sort(between.begin(), between.end());
    // Points must follow the sweep, and a clockwise one meets the larger angles first.
    if (dir < 0) std::reverse(between.begin(), between.end());
    angles.insert(angles.end(), between.begin(), between.end());
    angles.push_back(end);

    Matrix4x4 world = transform()->localToWorldMatrix();
    Color col = drawColor();
    auto vertex = [&](Vector2 p) {
        // The uv comes from the point's place in the whole rectangle; a zero size would divide by
        // zero.
        float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vertex{world.MultiplyPoint({p.x, p.y, 0}), col, {uv.x + uv.width * fx, uv.y + uv.height * fy}};
    };
    std::vector<Vertex> verts{vertex(c)};
    for (float a : angles) verts.push_back(vertex(RayToEdge(r, c, a)));
    std::vector<int> idx;
    // A fan around vertex 0, the pivot: three boundary points make two triangles. With the corners
    // included, each outer edge follows a single side of the rectangle.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    ctx.DrawTriangles(verts, idx, s ? s->texture.get() : nullptr);
}

}  // namespace eng
