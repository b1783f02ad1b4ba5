/*
 * Keeps a per-context list of live panels with a change counter, and answers questions about
 * order, opacity and clipping. Constructor and destructor update both, so a cached lookup can
 * compare generation() with the number it stored. Parent and final alpha are worked out by walking
 * up the hierarchy at each call.
 */
#include "platform/ui/UIPanel.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"

namespace eng {
namespace {
// Per context: each context's widgets are its own.
struct PanelsList {
    std::vector<UIPanel*> value;
};
std::vector<UIPanel*>& Panels() { return Context::Current().Get<PanelsList>().value; }
struct Generation {
    unsigned value = 1;
};
unsigned& GenerationOf() { return Context::Current().Get<Generation>().value; }
}  // namespace

UIPanel::UIPanel() {
    Panels().push_back(this);
    BumpGeneration();
}

UIPanel::~UIPanel() {
    // Searches the list of the current context, so a panel must be destroyed under the context it
    // was created in.
    std::erase(Panels(), this);
    BumpGeneration();
}

void UIPanel::OnAttached() { gameObject()->layer = kInterfaceLayer; }

const std::vector<UIPanel*>& UIPanel::All() { return Panels(); }
unsigned UIPanel::generation() { return GenerationOf(); }
void UIPanel::BumpGeneration() { ++GenerationOf(); }

int UIPanel::SortQueue() const {
    return renderQueue == UIRenderQueue::Automatic ? kAutomaticQueue : startingRenderQueue;
}

UIPanel* UIPanel::parentPanel() const {
    // Starts at the parent so that the search cannot return this panel itself.
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::finalAlpha() const {
    UIPanel* parent = parentPanel();
    return parent ? alpha * parent->finalAlpha() : alpha;
}

Rect UIPanel::localClipRect() const {
    Vector2 c = clipCenter + clipOffset;
    return {c.x - clipSize.x * 0.5f, c.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
}

bool UIPanel::IsVisible(Vector3 world) const {
    // ConstrainButDontClip also counts as unclipped here, since clips() holds for SoftClip alone.
    if (!clips()) return true;
    Vector3 local = transform()->InverseTransformPoint(world);
    Rect r = localClipRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect UIPanel::ClipScreenRect(const Camera& cam) const {
    Rect r = localClipRect();
    Vector3 a = cam.WorldToScreenPoint(transform()->TransformPoint({r.xMin(), r.yMin(), 0}));
    Vector3 b = cam.WorldToScreenPoint(transform()->TransformPoint({r.xMax(), r.yMax(), 0}));
    // Either corner may come out lower on screen, as under a negative scale, so the minimum
    // becomes the origin.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace eng
