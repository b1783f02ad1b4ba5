#pragma once
// Pointer events of the widget toolkit. A component that wants them derives from this as well
// as from Component; UICamera delivers each event to every enabled handler on the object.
#include "platform/core/Math.h"

namespace eng {

class GameObject;

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    /// The pointer went down on this object (true) or the press that began here ended (false,
    /// delivered even when the press turned into a drag or the collider went away meanwhile).
    virtual void OnPress(bool pressed) {}
    /// A press and release on this object that did not turn into a drag.
    virtual void OnClick() {}
    /// The press moved beyond the drag threshold; the click is cancelled.
    virtual void OnDragStart() {}
    /// The dragged pointer moved by `delta` screen pixels.
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragEnd() {}
    /// A drag that began on `dragged` was released over this object.
    virtual void OnDrop(GameObject* dragged) {}
    /// The mouse entered (true) or left (false) this object.
    virtual void OnHover(bool over) {}
    /// This object became (true) or stopped being (false) the selected one (input fields).
    virtual void OnSelect(bool selected) {}
};

}  // namespace eng
