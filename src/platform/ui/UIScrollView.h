#pragma once
// A clipped window onto content larger than itself. Lives on an object with a clipping
// UIPanel; dragging a UIDragScrollView child (or the scroll bars) moves the panel's object and
// shifts its clip offset the other way, so the window stays and the content slides. The
// content is kept within the window.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace eng {

class GameObject;
class UIPanel;
class UIScrollBar;

class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Movement movement = Movement::Vertical;
    UIScrollBar* horizontalScrollBar = nullptr;
    UIScrollBar* verticalScrollBar = nullptr;

    UIPanel* panel() const;
    /// Bounds of the active widgets below, in the panel's local units.
    Rect bounds() const;
    /// Moves the content by `local` units (panel space), kept within the window.
    void MoveRelative(Vector3 local);
    /// Scrolls to a position: 0 shows the start (left / top), 1 the end.
    void SetDragAmount(float x, float y);
    /// Back to the start.
    void ResetPosition();
    /// Moves the content the least that shows all of `child`'s widgets in the window (nothing
    /// when they are in view already or the content fits).
    void Reveal(const GameObject* child);
    /// Sets the scroll bars from the content's position.
    void UpdateScrollbars();

    /// Drag handling forwarded by UIDragScrollView.
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);

    void Start() override;

private:
    Vector3 Clamped(Vector3 local) const;
    Rect BoundsOf(const GameObject* root) const;
    void OnBarChanged();
    bool updatingBars_ = false;
};

}  // namespace eng
