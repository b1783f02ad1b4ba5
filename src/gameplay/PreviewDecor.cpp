#include "gameplay/PreviewDecor.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

using eng::Vector3;

Vector3 PreviewDecor::PointAlong(const std::vector<Vector3>& pts, float distance, float* length) {
    float total = 0;
    Vector3 at = pts.empty() ? Vector3{} : pts.front();
    bool found = distance <= 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vector3 d = pts[i] - pts[i - 1];
        const float seg = d.magnitude();
        // Zero-length segments can't hold the point, as the division by seg needs a length. The
        // walk goes on after a hit because total must end as the whole line's length.
        if (!found && total + seg >= distance && seg > 0) {
            at = pts[i - 1] + d * ((distance - total) / seg);
            found = true;
        }
        total += seg;
    }
    if (!found && !pts.empty()) at = pts.back();
    if (length) *length = total;
    return at;
}

bool PreviewDecor::TakePoints() {
    const int n = preview->positionCount();
    bool same = points_.size() == static_cast<size_t>(n);
    points_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector3 p = preview->GetPosition(i);
        Vector3& mine = points_[static_cast<size_t>(i)];
        same = same && mine == p;
        mine = p;
    }
    return !same;
}

void PreviewDecor::LateUpdate() {
    if (!preview) return;
    input_.Poll();
    const bool moved = TakePoints();
    if (moved && outline) outline->SetPositions(points_.data(), static_cast<int>(points_.size()));
    // At rest the dots keep their place on the line; they move only when the line does.
    if (resting() && placed_ && !moved) return;
    // The dots drift on real time, so a paused game still shows where the shot would go.
    if (!resting()) travelled_ = std::fmod(travelled_ + kDotSpeed * eng::Time::unscaledDeltaTime(), kDotSpacing);
    PlaceDots();
}

void PreviewDecor::PlaceDots() {
    placed_ = true;
    float length = 0;
    PointAlong(points_, 0, &length);
    for (size_t k = 0; k < dots.size(); ++k) {
        const float d = travelled_ + static_cast<float>(k) * kDotSpacing;
        const bool on = d < length;
        dots[k]->gameObject()->SetActive(on);
        if (!on) continue;
        Vector3 p = PointAlong(points_, d);
        // Dots fade in at the cannon and out toward the line's end.
        const float fade = std::min({1.0f, d / kDotSpacing, (length - d) / kDotSpacing});
        dots[k]->color.a = 0.95f * std::max(0.0f, fade);
        dots[k]->transform()->SetPosition({p.x, p.y, p.z - 0.001f});
    }
}
