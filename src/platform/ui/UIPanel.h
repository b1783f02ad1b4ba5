#pragma once
// A drawing layer of the interface: every widget below it (up to the next panel) is drawn in
// the panel's render queue, by widget depth. Higher queues draw, and take the pointer, above
// lower ones; panels with the same queue order by their depth. A panel may clip its widgets
// (and the pointer) to a rectangle, which is how scroll views show part of their content.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace eng {

class Camera;

enum class UIRenderQueue { Automatic, StartAt, Explicit };
enum class UIClipping { None, SoftClip, ConstrainButDontClip };

class UIPanel : public Component {
public:
    /// The queue of panels left in Automatic mode.
    static constexpr int kAutomaticQueue = 3000;

    UIPanel();
    ~UIPanel() override;

    int depth = 0;
    UIRenderQueue renderQueue = UIRenderQueue::Automatic;
    /// Used in StartAt and Explicit modes.
    int startingRenderQueue = kAutomaticQueue;
    float alpha = 1;

    UIClipping clipping = UIClipping::None;
    /// Clip rectangle in the panel's local units (reference pixels): centre and size.
    Vector2 clipCenter;
    Vector2 clipSize{100, 100};
    /// Moved by scroll views opposite to the content, so the window stays put.
    Vector2 clipOffset;

    /// The queue this panel draws in.
    int SortQueue() const;
    /// alpha times the alpha of the enclosing panel.
    float finalAlpha() const;
    bool clips() const { return clipping == UIClipping::SoftClip; }
    /// The clip rectangle in local units (centre + offset, size).
    Rect localClipRect() const;
    /// True when `world` lies inside the clip rectangle (always without clipping).
    bool IsVisible(Vector3 world) const;
    /// The clip rectangle in screen pixels of `cam`.
    Rect ClipScreenRect(const Camera& cam) const;
    /// The panel above this one, if any.
    UIPanel* parentPanel() const;

    /// Every live panel.
    static const std::vector<UIPanel*>& All();
    /// Changes whenever a panel or widget comes or goes, so cached lookups know to redo.
    static unsigned generation();
    static void BumpGeneration();

protected:
    void OnAttached() override;
};

}  // namespace eng
