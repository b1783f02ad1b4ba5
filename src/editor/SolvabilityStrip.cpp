/*
 * Maps aim angles linearly onto a bar centred on its own origin, and places the window marks and
 * the needle by that one mapping, so they agree. Show reuses a fixed pool: marks without a window
 * are switched off, and windows beyond the pool are not drawn.
 */
#include "editor/SolvabilityStrip.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/AimRules.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {
std::string DegreeText(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}
}  // namespace

float SolvabilityStrip::XOf(float angle, CANNON_DIRECTION dir) const {
    const AimRules::Range r = AimRules::AimRange(dir);
    const float a = std::clamp(AimRules::OnRange(dir, angle), r.from, r.to);
    // The range must not be empty, as its length is the divisor. On a range of 0 to 90 and 560
    // pixels, 0 gives -280, 45 gives 0 and 90 gives 280.
    return ((a - r.from) / (r.to - r.from) - 0.5f) * static_cast<float>(widthPixels);
}

void SolvabilityStrip::Show(const SolvabilityReadout& readout, CANNON_DIRECTION dir) {
    const AimRules::Range r = AimRules::AimRange(dir);
    // An end above 180 is labelled as a negative angle: 330 reads -30.
    if (fromLabel) fromLabel->text = DegreeText(r.from > 180 ? r.from - 360 : r.from);
    if (toLabel) toLabel->text = DegreeText(r.to > 180 ? r.to - 360 : r.to);
    const bool show = readout.status == SolvabilityReadout::Status::Clearable;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        eng::UISprite* mark = windows[i];
        if (!mark) continue;
        const bool on = show && i < readout.windows.size();
        mark->gameObject()->SetActive(on);
        if (!on) continue;
        const AimSpan& w = readout.windows[i];
        const float x0 = XOf(w.from, dir);
        const float x1 = XOf(w.to, dir) +
                         static_cast<float>(widthPixels) * SolvabilityReadout::kStepDegrees / (r.to - r.from);
        // Even a window of one step stays visible: at least four pixels wide.
        mark->width = std::max(4, static_cast<int>(x1 - x0 + 0.5f));
        mark->transform()->localPosition = {(x0 + x1) / 2, 0, 0};
    }
}

void SolvabilityStrip::SetAim(float angle, CANNON_DIRECTION dir) {
    if (needle) needle->transform()->localPosition = {XOf(angle, dir), 0, 0};
}
