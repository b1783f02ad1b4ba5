#pragma once
// Pointer routing of the widget toolkit. Once a frame (before Update) the mouse and the touches
// are turned into events for the topmost object with a UICollider under the pointer: interface
// colliders by panel render queue, panel depth and widget depth (highest wins), then world
// colliders. A press that moves beyond the drag threshold becomes a drag and gets no click;
// the release always reaches the object the press began on.
#include <string>

#include "platform/core/Context.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;
class UICollider;

enum class ClickNotification { None, Always, BasedOnDelta };

/// One pointer: the mouse (id -1) or a finger.
struct UITouch {
    int id = -1;
    Vector2 pos;  ///< screen pixels
    Vector2 lastPos;
    Vector2 delta;       ///< movement of this frame
    Vector2 totalDelta;  ///< movement since the press
    Ref<GameObject> pressed;
    Ref<GameObject> current;  ///< under the pointer at the last event
    bool dragStarted = false;
    bool down = false;
    /// Handlers may set None during a press so that it ends without a click.
    ClickNotification clickNotification = ClickNotification::Always;
};

class UICamera {
public:
    /// Adds the routing to the frame (idempotent); the interface root calls it.
    static void Install();

    /// The topmost object with a collider under `screen`, or null; sets lastHit.
    static GameObject* Raycast(Vector2 screen);
    /// The collider Raycast would pick, or null.
    static UICollider* RaycastCollider(Vector2 screen);

    /// A tap on `go` as the pointer would give it (press, release, click), for automation:
    /// false, with `why` set, when it is inactive or has no enabled collider.
    static bool SimulateClick(GameObject* go, std::string* why = nullptr);
    /// The active object called `name` that has an enabled collider (the topmost when several).
    static GameObject* FindClickable(const std::string& name);

    /// Routes this frame's pointer input (the frame hook calls it; tests may too).
    static void ProcessInput();
    /// Forgets the pointer state (scene loads, tests).
    static void Reset();

    // Fields of the current context: each context routes its own pointers.
    struct CurrentTouchID {
        int value = -1;
    };
    struct LastEventPosition {
        Vector2 value;
    };
    struct MouseDragThreshold {
        float value = 6;
    };
    struct TouchDragThreshold {
        float value = 20;
    };
    /// The pointer whose event is being delivered (null outside events).
    static inline InstanceField<UITouch> currentTouch;
    static inline ContextField<CurrentTouchID> currentTouchID;
    /// Screen position of the last event.
    static inline ContextField<LastEventPosition> lastEventPosition;
    /// The object under the mouse (null when none), updated every frame.
    static GameObject* hoveredObject();
    /// The object the last Raycast hit.
    static GameObject* lastHit();
    /// The selected object (input fields); a press elsewhere clears it.
    static GameObject* selectedObject();
    static void SetSelectedObject(GameObject* go);
    /// True while some pointer drags.
    static bool isDragging();

    /// Drag thresholds in reference pixels of a 720-high view (mouse, touch).
    static inline ContextField<MouseDragThreshold> mouseDragThreshold;
    static inline ContextField<TouchDragThreshold> touchDragThreshold;

    /// Event delivery to every enabled handler component of `go`.
    static void NotifyPress(GameObject* go, bool pressed);
    static void NotifyClick(GameObject* go);
    static void NotifyDragStart(GameObject* go);
    static void NotifyDrag(GameObject* go, Vector2 delta);
    static void NotifyDragEnd(GameObject* go);
    static void NotifyDrop(GameObject* go, GameObject* dragged);
    static void NotifyHover(GameObject* go, bool over);
    static void NotifySelect(GameObject* go, bool selected);
};

}  // namespace eng
