#pragma once
// Pointer events of one object as callbacks, for code that does not want a component of its
// own: UIEventListener::Get(go)->onClick = ... Each callback gets the object.
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIEventListener : public Component, public UIEventHandler {
public:
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;
    using VectorDelegate = std::function<void(GameObject*, Vector2)>;
    using ObjectDelegate = std::function<void(GameObject*, GameObject*)>;

    VoidDelegate onClick;
    BoolDelegate onPress;
    VoidDelegate onDragStart;
    VectorDelegate onDrag;
    VoidDelegate onDragEnd;
    ObjectDelegate onDrop;
    BoolDelegate onHover;
    BoolDelegate onSelect;

    /// The listener of `go`, added when it has none.
    static UIEventListener* Get(GameObject* go);

    void OnClick() override {
        if (onClick) onClick(gameObject());
    }
    void OnPress(bool p) override {
        if (onPress) onPress(gameObject(), p);
    }
    void OnDragStart() override {
        if (onDragStart) onDragStart(gameObject());
    }
    void OnDrag(Vector2 d) override {
        if (onDrag) onDrag(gameObject(), d);
    }
    void OnDragEnd() override {
        if (onDragEnd) onDragEnd(gameObject());
    }
    void OnDrop(GameObject* g) override {
        if (onDrop) onDrop(gameObject(), g);
    }
    void OnHover(bool h) override {
        if (onHover) onHover(gameObject(), h);
    }
    void OnSelect(bool s) override {
        if (onSelect) onSelect(gameObject(), s);
    }
};

}  // namespace eng
