/*
 * Turns each frame's pointer input into calls on the handlers of scene objects. ProcessInput reads
 * the touches, or the mouse when there are none, and Press, Move and Release carry one UITouch
 * through its life. Press picks the object by Raycast and stores it in pressed, so later events
 * follow that object and not the pointer. Events go out through Deliver, which publishes the
 * pointer as currentTouch. Handlers may change pressed or clickNotification meanwhile, so both are
 * read again after a notification.
 */
#include "platform/ui/UICamera.h"
#include "platform/core/Context.h"

#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace eng {

namespace {

struct State {
    UITouch mouse;
    std::map<int, UITouch> touches;
    Ref<GameObject> hovered, lastHit, selected;
    bool installed = false;
};
State& S() { return Context::Current().Get<State>(); }

/// Where a collider stands in the pointer order; larger is on top.
struct Rank {
    int tier = 0;  // 1 interface, 0 world
    int queue = 0, panelDepth = 0, widgetDepth = 0;
    float nearness = 0;  // -z: nearer wins among world colliders and equal widgets
    // Fields are compared in order of weight, a later one only breaking ties in those before it.
    // With equal tier and queue, widget depth 1 in a panel of depth 5 beats widget depth 100 in a
    // panel of depth 4.
    bool operator<(const Rank& o) const {
        if (tier != o.tier) return tier < o.tier;
        if (queue != o.queue) return queue < o.queue;
        if (panelDepth != o.panelDepth) return panelDepth < o.panelDepth;
        if (widgetDepth != o.widgetDepth) return widgetDepth < o.widgetDepth;
        return nearness < o.nearness;
    }
};

bool IsInterface(const GameObject* go) { return go->layer == kInterfaceLayer || UIRoot::IsUnderRoot(go->transform()); }

int RaycastDepth(const GameObject* go) {
    if (const auto* w = go->GetComponent<UIWidget>()) return w->depth;
    // A collider without its own widget stands at the lowest of the widgets it covers.
    auto widgets = go->GetComponentsInChildren<UIWidget>();
    if (widgets.empty()) return 0;
    // With child widgets at depths 3 and 7 the collider stands at 3, so a child at 7 with its own
    // collider wins over it within the same panel.
    int d = widgets.front()->depth;
    for (const auto* w : widgets) d = std::min(d, w->depth);
    return d;
}

Rank RankOf(const UICollider& c) {
    const GameObject* go = c.gameObject();
    Rank r;
    // Negated so that the smaller z ranks higher: z 2 gives -2, which beats the -5 of z 5.
    r.nearness = -c.transform()->position().z;
    // World colliders keep zero in the other fields, so they lose to interface ones and are
    // ordered among themselves by nearness alone.
    if (!IsInterface(go)) return r;
    r.tier = 1;
    if (const UIPanel* p = go->GetComponentInParent<UIPanel>()) {
        r.queue = p->SortQueue();
        r.panelDepth = p->depth;
    } else {
        r.queue = UIPanel::kAutomaticQueue;
    }
    r.widgetDepth = RaycastDepth(go);
    return r;
}

/// The last drawn (highest depth) active camera that sees `layer` and covers the point.
Camera* CameraFor(int layer, Vector2 screen) {
    // The last match wins, so the result depends on the order of Camera::all().
    Camera* best = nullptr;
    for (Camera* cam : Camera::all())
        if (cam->Sees(layer) && cam->pixelRect().Contains(screen)) best = cam;
    return best;
}

// The point must be visible in the collider's panel and in each panel further up the chain, so
// content cut off by an outer panel cannot be hit. A collider outside panels passes.
bool VisibleThroughPanels(const UICollider& c, const Camera& cam, Vector2 screen) {
    Vector3 world = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = c.transform()->position().z;
    for (const UIPanel* p = c.gameObject()->GetComponentInParent<UIPanel>(); p; p = p->parentPanel())
        if (!p->IsVisible(world)) return false;
    return true;
}

// Scales the threshold to the height of the view, so a drag takes the same share of the screen at
// each resolution. With a reference height of 720 and a view 1080 pixels high, the mouse's 6
// becomes 9 and a finger's 20 becomes 30.
float ThresholdPixels(const UITouch& t) {
    float ref = t.id == -1 ? UICamera::mouseDragThreshold : UICamera::touchDragThreshold;
    float h = static_cast<float>(Screen::height());
    if (UIRoot* root = UIRoot::Get())
        if (root->camera()) h = static_cast<float>(root->camera()->pixelHeight());
    return ref * h / UIRoot::kReferenceHeight;
}

/// Runs `fn` for every enabled handler component of `go`, on a snapshot of its components.
template <class Fn>
void Deliver(GameObject* go, UITouch* touch, Fn fn) {
    if (!go) return;
    Ref<GameObject> keep(go);
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->components()) comps.emplace_back(c.get());
    UITouch* prevTouch = UICamera::currentTouch;
    // Without a pointer, the id and position of the last event stay as they are.
    if (touch) {
        UICamera::currentTouch = touch;
        UICamera::currentTouchID = touch->id;
        UICamera::lastEventPosition = touch->pos;
    }
    for (auto& ref : comps) {
        Component* c = ref.get();
        // Tested just before each call, because an earlier handler may have destroyed or disabled
        // the object or this component.
        if (!keep || !c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<UIEventHandler*>(c)) fn(h);
    }
    // Restores the outer pointer when one event is raised inside another. The id and position are
    // not restored: they describe the latest event.
    UICamera::currentTouch = prevTouch;
}

// The pointer of the event being routed (kept apart from State: a scene load during an event
// clears the pointer state, not the event under way).
struct EventTouch {
    UITouch* value = nullptr;
};
UITouch*& CurrentEventTouch() { return Context::Current().Get<EventTouch>().value; }

void Select(GameObject* go) {
    GameObject* old = S().selected.get();
    if (old == go) return;
    // Stored before the notifications, so the handlers of the old object already see the new
    // selection.
    S().selected = go;
    if (old) UICamera::NotifySelect(old, false);
    if (go) UICamera::NotifySelect(go, true);
}

void Press(UITouch& t, Vector2 pos) {
    t.down = true;
    t.pos = t.lastPos = pos;
    t.delta = t.totalDelta = {};
    t.dragStarted = false;
    // Set anew at each press, so a click cancelled in an earlier press does not stay cancelled.
    t.clickNotification = ClickNotification::Always;
    t.pressed = UICamera::Raycast(pos);
    t.current = t.pressed;
    CurrentEventTouch() = &t;
    // Selection changes before the press is delivered. A press on empty space passes null, which
    // clears the selection.
    Select(t.pressed.get());
    UICamera::NotifyPress(t.pressed.get(), true);
    CurrentEventTouch() = nullptr;
}

void Move(UITouch& t, Vector2 pos) {
    t.lastPos = t.pos;
    t.delta = pos - t.pos;
    t.pos = pos;
    // A resting pointer raises no drag events, even in the middle of a drag.
    if (t.delta.x == 0 && t.delta.y == 0) return;
    t.totalDelta += t.delta;
    GameObject* pressed = t.pressed.get();
    if (!pressed) return;
    CurrentEventTouch() = &t;
    // totalDelta is the offset from the press point, not the length of the path: 4 pixels right
    // and 4 back count as 0. Once the threshold is passed the press stays a drag, even if the
    // pointer returns.
    if (!t.dragStarted && t.totalDelta.magnitude() > ThresholdPixels(t)) {
        t.dragStarted = true;
        t.clickNotification = ClickNotification::None;
        UICamera::NotifyDragStart(pressed);
    }
    // Reads pressed again, since a drag start handler may have handed the press to another object.
    // The step that crosses the threshold also raises this first drag, with the delta of that step
    // only.
    if (t.dragStarted) UICamera::NotifyDrag(t.pressed.get(), t.delta);
    CurrentEventTouch() = nullptr;
}

void Release(UITouch& t, Vector2 pos) {
    // The last stretch of movement is applied first, so a quick flick that ends in the same frame
    // can still become a drag.
    if (pos.x != t.pos.x || pos.y != t.pos.y) Move(t, pos);
    t.down = false;
    GameObject* pressed = t.pressed.get();
    CurrentEventTouch() = &t;
    // The release comes before the drag end and drop, or before the click, so handlers can rely on
    // that order.
    UICamera::NotifyPress(pressed, false);
    if (t.dragStarted) {
        UICamera::NotifyDragEnd(t.pressed.get());
        GameObject* under = UICamera::Raycast(pos);
        if (under && t.pressed) UICamera::NotifyDrop(under, t.pressed.get());
    } else if (t.clickNotification != ClickNotification::None && t.pressed) {
        GameObject* under = UICamera::Raycast(pos);
        t.current = under;
        // A click needs the pointer to be still over the pressed object; sliding off it within the
        // drag threshold gives none.
        if (under && under == t.pressed.get()) UICamera::NotifyClick(under);
    }
    CurrentEventTouch() = nullptr;
    t.pressed.reset();
    t.dragStarted = false;
}

void UpdateHover(Vector2 pos) {
    // While the button is held the hovered object is frozen, so dragging across other objects
    // raises no hover events.
    GameObject* now = S().mouse.down ? S().hovered.get() : UICamera::Raycast(pos);
    GameObject* old = S().hovered.get();
    if (now == old) return;
    S().hovered = now;
    if (old) UICamera::NotifyHover(old, false);
    if (now) UICamera::NotifyHover(now, true);
}

void ProcessTouches() {
    std::vector<int> ended;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch in = Input::GetTouch(i);
        UITouch& t = S().touches[in.fingerId];
        t.id = in.fingerId;
        switch (in.phase) {
            case TouchPhase::Began: Press(t, in.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger that is down without a recorded press, as after Reset, starts one here.
                // The Move that follows then has a zero delta and raises nothing.
                if (!t.down) Press(t, in.position);
                Move(t, in.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (t.down) Release(t, in.position);
                ended.push_back(in.fingerId);
                break;
        }
    }
    // Ended fingers leave the map, so a finger id that is used again starts from a fresh UITouch.
    for (int id : ended) S().touches.erase(id);
}

void ProcessMouse() {
    Vector2 pos = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    UITouch& m = S().mouse;
    m.id = -1;
    if (down) {
        // A second button down without an up in between closes the old press first, so its object
        // still gets a release.
        if (m.down) Release(m, pos);
        Press(m, pos);
    }
    // Testing held as well ends a press whose button up was not seen. A down and up in the same
    // frame run Press and Release in this one call and can give a full click.
    if (m.down && (up || !held)) Release(m, pos);
    else if (m.down) Move(m, pos);
    else m.pos = pos;
    // Comes last because hover depends on whether the mouse is still down after the steps above.
    UpdateHover(pos);
}

}  // namespace

void UICamera::Install() {
    if (S().installed) return;
    S().installed = true;
    Runtime::AddHook(FramePhase::PreUpdate, [](float) { ProcessInput(); });
    SceneManager::AddLoadedListener([](const std::string&) { Reset(); });
}

void UICamera::Reset() {
    // The installed flag survives, otherwise the next Install would add the frame hook and the
    // load listener a second time. The drag thresholds are not touched either.
    bool installed = S().installed;
    S() = State{};
    S().installed = installed;
    currentTouch = nullptr;
    currentTouchID = -1;
    lastEventPosition = Vector2{};
}

void UICamera::ProcessInput() {
    if (Input::touchCount() > 0) {
        // A finger took over from the mouse: its press ends without a click.
        if (S().mouse.down) {
            // This only holds back a click: a mouse drag under way still gets its drag end and
            // drop.
            S().mouse.clickNotification = ClickNotification::None;
            Release(S().mouse, S().mouse.pos);
        }
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

UICollider* UICamera::RaycastCollider(Vector2 screen) {
    UICollider* best = nullptr;
    Rank bestRank;
    for (UICollider* c : UICollider::All()) {
        if (!c->CanReceive()) continue;
        GameObject* go = c->gameObject();
        // Objects under the interface root are looked up through the interface camera whatever
        // their own layer says.
        int layer = IsInterface(go) ? kInterfaceLayer : go->layer;
        Camera* cam = CameraFor(layer, screen);
        if (!cam || !c->HitTest(*cam, screen) || !VisibleThroughPanels(*c, *cam, screen)) continue;
        Rank r = RankOf(*c);
        // The first hit is taken without comparing, because a world collider at z 5 ranks -5 in
        // nearness and would lose to the zeros of an empty Rank. On equal ranks the one found
        // first stays.
        if (!best || bestRank < r) {
            best = c;
            bestRank = r;
        }
    }
    return best;
}

GameObject* UICamera::Raycast(Vector2 screen) {
    UICollider* c = RaycastCollider(screen);
    S().lastHit = c ? c->gameObject() : nullptr;
    return S().lastHit.get();
}

// Sends the events straight to the object without a raycast, so it is clicked even when something
// covers it. The pointer is a local variable, so handlers must not keep its address after the
// call.
bool UICamera::SimulateClick(GameObject* go, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    if (!go) return fail("no such object");
    if (!go->activeInHierarchy()) return fail("'" + go->name + "' is not active");
    auto* col = go->GetComponent<UICollider>();
    if (!col) return fail("'" + go->name + "' has no collider to click");
    if (!col->enabled()) return fail("the collider of '" + go->name + "' is disabled");
    UITouch tap;
    tap.id = -2;
    GameObject* iface = IsInterface(go) ? go : nullptr;
    Camera* cam = nullptr;
    for (Camera* c : Camera::all())
        if (c->Sees(iface ? kInterfaceLayer : go->layer)) cam = c;
    // Places the tap at the centre of the box, for handlers that read the pointer position;
    // without a camera the last event position is used.
    Rect box = col->LocalBox();
    Vector3 world = go->transform()->TransformPoint({box.center().x, box.center().y, 0});
    tap.pos = tap.lastPos = cam ? cam->WorldToScreenPoint(world).xy() : lastEventPosition;
    tap.down = true;
    tap.pressed = go;
    tap.current = go;
    CurrentEventTouch() = &tap;
    Select(go);
    NotifyPress(go, true);
    tap.down = false;
    NotifyPress(go, false);
    // As in Release, a handler can prevent the click by setting None or by clearing pressed.
    if (tap.clickNotification != ClickNotification::None && tap.pressed) NotifyClick(go);
    CurrentEventTouch() = nullptr;
    return true;
}

// Compares ranks only and tests no screen point, so the object found may be covered or out of
// view.
GameObject* UICamera::FindClickable(const std::string& name) {
    UICollider* best = nullptr;
    Rank bestRank;
    for (UICollider* c : UICollider::All()) {
        if (!c->CanReceive() || c->gameObject()->name != name) continue;
        Rank r = RankOf(*c);
        if (!best || bestRank < r) {
            best = c;
            bestRank = r;
        }
    }
    return best ? best->gameObject() : nullptr;
}

GameObject* UICamera::hoveredObject() { return S().hovered.get(); }
GameObject* UICamera::lastHit() { return S().lastHit.get(); }
GameObject* UICamera::selectedObject() { return S().selected.get(); }
void UICamera::SetSelectedObject(GameObject* go) { Select(go); }

bool UICamera::isDragging() {
    if (S().mouse.down && S().mouse.dragStarted) return true;
    for (const auto& [id, t] : S().touches)
        if (t.down && t.dragStarted) return true;
    return false;
}

// This and the functions below take the pointer from the event being routed. Called outside
// routing they still reach the handlers, but leave currentTouch unchanged.
void UICamera::NotifyPress(GameObject* go, bool pressed) {
    Deliver(go, CurrentEventTouch(), [pressed](UIEventHandler* h) { h->OnPress(pressed); });
}
void UICamera::NotifyClick(GameObject* go) {
    Deliver(go, CurrentEventTouch(), [](UIEventHandler* h) { h->OnClick(); });
}
void UICamera::NotifyDragStart(GameObject* go) {
    Deliver(go, CurrentEventTouch(), [](UIEventHandler* h) { h->OnDragStart(); });
}
void UICamera::NotifyDrag(GameObject* go, Vector2 delta) {
    Deliver(go, CurrentEventTouch(), [delta](UIEventHandler* h) { h->OnDrag(delta); });
}
void UICamera::NotifyDragEnd(GameObject* go) {
    Deliver(go, CurrentEventTouch(), [](UIEventHandler* h) { h->OnDragEnd(); });
}
void UICamera::NotifyDrop(GameObject* go, GameObject* dragged) {
    // Looked up again for each handler, since an earlier one may have destroyed the dragged
    // object.
    Ref<GameObject> d(dragged);
    Deliver(go, CurrentEventTouch(), [&d](UIEventHandler* h) { h->OnDrop(d.get()); });
}
void UICamera::NotifyHover(GameObject* go, bool over) {
    Deliver(go, CurrentEventTouch(), [over](UIEventHandler* h) { h->OnHover(over); });
}
void UICamera::NotifySelect(GameObject* go, bool selected) {
    Deliver(go, CurrentEventTouch(), [selected](UIEventHandler* h) { h->OnSelect(selected); });
}

}  // namespace eng
