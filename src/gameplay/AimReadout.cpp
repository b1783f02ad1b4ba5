#include "gameplay/AimReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

using eng::Vector3;

std::string AimReadout::Text(float degrees) {
    // Rounded as printed, so a value just under zero does not read "-0.0°".
    float shown = std::round(degrees * 10.0f) / 10.0f;
    if (shown == 0) shown = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f°", static_cast<double>(shown));
    return buf;
}

bool AimReadout::showing() const { return panel && panel->activeSelf(); }

void AimReadout::Show(bool on) {
    if (panel && panel->activeSelf() != on) panel->SetActive(on);
}

void AimReadout::LateUpdate() {
    const ControllItem* c = manager ? manager->controller.get() : nullptr;
    if (!c || !c->Dragging() || !c->stickObject || !panel || !label) return Show(false);
    const std::string text = Text(manager->angle);
    if (label->text != text) label->text = text;
    eng::Transform* parent = panel->transform()->parent();
    if (!parent) return Show(false);
    const float scale = c->transform()->localScale->y;
    Vector3 at = parent->InverseTransformPoint(c->stickObject->transform()->position());
    at.y += kAboveKnob * scale;
    // Whole on screen: near the top edge a readout above the knob would leave it, so it goes
    // below the knob there instead.
    const float hw = label->width * 0.5f + kPillPad + kEdge, hh = label->height * 0.5f + kEdge;
    if (at.y > ControlLayout::kHalfHeight - hh) at.y -= 2 * kAboveKnob * scale;
    at.x = std::clamp(at.x, -ControlLayout::kHalfWidth + hw, ControlLayout::kHalfWidth - hw);
    at.y = std::clamp(at.y, -ControlLayout::kHalfHeight + hh, ControlLayout::kHalfHeight - hh);
    panel->transform()->localPosition = {at.x, at.y, 0};
    Show(true);
}
