#include "platform/core/Runtime.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void(float)> fn;
};

// The live components of each per-frame call, in hierarchy order. Rebuilt by one walk of the tree
// when something was added, destroyed, moved in the hierarchy, enabled or disabled, so a frame
// without such changes walks nothing and copies nothing.
struct PhaseLists {
    std::vector<Component*> all;  // every live component (Start, quit)
    std::vector<Component*> fixedUpdate, update, lateUpdate;
    // Where in `all` the components are that were active, enabled and not started when the lists
    // were made: until something marks the lists, only those can start.
    std::vector<std::size_t> startable;
    bool dirty = true;
};

// The objects map owns every GameObject, keyed by its own address; roots only point into it. The
// queues hold Refs, and their readers test get() for null before use, since a target may be gone
// by the time its turn comes.
struct Store {
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Ref<Component>> pendingAwake;
    std::vector<Ref<GameObject>> pendingDestroy;
    std::vector<Ref<Component>> pendingComponentDestroy;
    std::vector<Hook> hooks;
    int nextHook = 1;
    int constructionDepth = 0;
    bool quitting = false;
    PhaseLists lists;
};
Store& S() { return Context::Current().Get<Store>(); }

void AwakeAndEnable(Component* c);

// Whether the component's class overrides a per-frame call: components that do not (most of
// them) stay off that call's list. GCC reads the final override from the bound member function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Hook0 = void (*)(Component*);
struct Plain final : Component {};
template <void (Component::*Fn)()>
bool Overrides(Component* c) {
    static Plain plain;
    // Binding Fn to an object gives the function a virtual call would reach. Plain overrides
    // nothing, so its address is the base version, and a component with a different address has
    // its own override.
    static const Hook0 base = reinterpret_cast<Hook0>(plain.*Fn);
    return reinterpret_cast<Hook0>(c->*Fn) != base;
}
#pragma GCC diagnostic pop
#else
template <void (Component::*Fn)()>
bool Overrides(Component*) {
    // Without that extension every component counts as overriding, so the lists grow longer but
    // nobody misses a call.
    return true;
}
#endif

// Depth first, an object's own components before its children's. Root A with child B, followed by
// root C, gives A, B, C.
void CollectComponents(Transform* t, std::vector<Component*>& out) {
    for (const auto& c : t->gameObject()->components()) out.push_back(c.get());
    for (Transform* ch : t->children()) CollectComponents(ch, out);
}

bool Started(const Component* c);

PhaseLists& Lists() {
    PhaseLists& l = S().lists;
    if (!l.dirty) return l;
    l.dirty = false;
    l.all.clear();
    l.fixedUpdate.clear();
    l.update.clear();
    l.lateUpdate.clear();
    l.startable.clear();
    for (Transform* r : S().roots) CollectComponents(r, l.all);
    for (std::size_t i = 0; i < l.all.size(); ++i) {
        Component* c = l.all[i];
        if (!c->isActiveAndEnabled()) continue;
        if (!Started(c)) l.startable.push_back(i);
        if (Overrides<&Component::FixedUpdate>(c)) l.fixedUpdate.push_back(c);
        if (Overrides<&Component::Update>(c)) l.update.push_back(c);
        if (Overrides<&Component::LateUpdate>(c)) l.lateUpdate.push_back(c);
    }
    return l;
}

void ListsChanged() { S().lists.dirty = true; }

// Runs a copy, so a hook may add or remove hooks. Such changes count from the next RunHooks: a
// hook removed by an earlier one of the same phase still runs this time.
void RunHooks(FramePhase phase, float arg) {
    std::vector<Hook> hooks;
    for (const Hook& h : S().hooks)
        if (h.phase == phase) hooks.push_back(h);
    for (const Hook& h : hooks) h.fn(arg);
}

}  // namespace

// Component flags are private to Component; Runtime is its friend, so the helpers live here.
struct Lifecycle {
    static bool Live(Component* c) { return c && !c->destroyed_; }
    static void Awake(Component* c) {
        if (c->awoken_) return;
        c->awoken_ = true;
        c->Awake();
    }
    static void Enable(Component* c) {
        if (c->enabledCalled_ || !c->isActiveAndEnabled()) return;
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    static void Disable(Component* c) {
        if (!c->enabledCalled_) return;
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    static void StartIfNeeded(Component* c) {
        if (Live(c) && c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    static bool Ready(Component* c) { return Live(c) && c->started_ && c->isActiveAndEnabled(); }
    static bool Started(const Component* c) { return c->started_; }
    static void SetEnabledFlag(Component* c, bool on) { c->enabled_ = on; }
    static bool Awoken(Component* c) { return c->awoken_; }
    static void MarkDestroyed(Component* c) { c->destroyed_ = true; }
    static void DestroyComponent(Component* c) {
        Disable(c);
        Sequencer::StopAll(c);
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
    }
};

namespace {
// On an inactive object nothing happens here; AwakenNewlyActive makes up for it on activation. A
// disabled component on an active object does get Awake, while Enable holds OnEnable back until it
// is enabled.
void AwakeAndEnable(Component* c) {
    if (!Lifecycle::Live(c) || !c->gameObject()->activeInHierarchy()) return;
    Lifecycle::Awake(c);
    if (Lifecycle::Live(c)) Lifecycle::Enable(c);
}

// A call walks its list as it was when the call began: what the calls change only marks the
// lists, which are rebuilt before the next call, never while one walks them.
bool Started(const Component* c) { return Lifecycle::Started(c); }

// Only the components that could start are looked at (a scene keeps hundreds of inactive ones),
// until a Start changes what is active or enabled: the rest of the walk then looks at all.
void StartPending() {
    const PhaseLists& l = Lists();
    const std::vector<Component*>& all = l.all;
    std::size_t next = 0;  // into l.startable
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!S().lists.dirty) {
            while (next < l.startable.size() && l.startable[next] < i) ++next;
            if (next == l.startable.size()) break;
            i = l.startable[next];
        }
        Lifecycle::StartIfNeeded(all[i]);
    }
}

// Ready is tested right before each call, because an earlier component in the same walk may have
// disabled a later one.
template <class Fn>
void ForReady(std::vector<Component*> PhaseLists::*list, Fn fn) {
    for (Component* c : Lists().*list)
        if (Lifecycle::Ready(c)) fn(c);
}

// Each recursive call detaches its object from the parent's child list, which is what ends the
// loop. Siblings go last to first.
void DeleteSubtree(GameObject* obj) {
    Transform* t = obj->transform();
    // Children first, so that their components end before the parent's.
    while (!t->children().empty()) DeleteSubtree(t->children().back()->gameObject());
    for (const auto& c : obj->components()) Lifecycle::DestroyComponent(c.get());
    // Detach reads the parent through t, and t is part of the object, so it must come before the
    // erase that frees both.
    Runtime::Detach(t);
    S().objects.erase(obj);
    ListsChanged();
}
}  // namespace

void Runtime::Step(float realSeconds) {
    // With 0 steps the loop below is skipped and the frame still gets its Update and LateUpdate.
    int steps = Time::BeginFrame(realSeconds);
    StartPending();
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        ForReady(&PhaseLists::fixedUpdate, [](Component* c) { c->FixedUpdate(); });
        RunHooks(FramePhase::FixedStep, Time::kFixedStepSeconds);
        // Still inside the step: a sequence resumed after it reads the step's duration.
        Sequencer::ResumeFixedUpdate();
        Time::SetInFixedStep(false);
    }
    // A second pass, so that a component added during a fixed step gets Start before its first
    // Update in this same frame.
    StartPending();
    RunHooks(FramePhase::PreUpdate, Time::deltaTime());
    ForReady(&PhaseLists::update, [](Component* c) { c->Update(); });
    Sequencer::ResumeFrame();
    ForReady(&PhaseLists::lateUpdate, [](Component* c) { c->LateUpdate(); });
    RunHooks(FramePhase::PostLateUpdate, Time::deltaTime());
    RunHooks(FramePhase::Render, Time::deltaTime());
    Sequencer::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame, Time::deltaTime());
    // Destroys requested during the frame finish before the load clears the old scene. Objects the
    // load builds get their Start in the next Step.
    FlushDestroys();
    SceneManager::ApplyPendingLoad();
}

int Runtime::AddHook(FramePhase phase, std::function<void(float)> fn, int order) {
    int id = S().nextHook++;
    S().hooks.push_back({id, phase, order, std::move(fn)});
    // Lower orders run first and equal ones keep the order they were added: A, B, C with orders 0,
    // -1, 0 run as B, A, C.
    std::stable_sort(S().hooks.begin(), S().hooks.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Runtime::RemoveHook(int id) {
    std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

void Runtime::BeginConstruction() { ++S().constructionDepth; }

void Runtime::EndConstruction() {
    // Only the outermost End drains the queue: after two Begins the first End leaves 1 and
    // returns, the second reaches 0.
    if (--S().constructionDepth > 0) return;
    S().constructionDepth = 0;
    // Awake may build more objects; those join the queue and are awoken in the same pass.
    for (size_t i = 0; i < S().pendingAwake.size(); ++i) {
        Component* c = S().pendingAwake[i].get();
        if (c) AwakeAndEnable(c);
    }
    S().pendingAwake.clear();
}

void Runtime::Quit() {
    S().quitting = true;
    std::vector<Component*> all = Lists().all;  // quit handlers may destroy objects at once
    for (Component* c : all)
        if (Lifecycle::Live(c)) c->OnApplicationQuit();
}

bool Runtime::IsQuitting() { return S().quitting; }

// Takes persistent roots too, unlike DestroySceneObjects, and leaves hooks registered. Roots are
// copied because each deletion edits the original list. Sequencer::Clear then ends the sequences
// that no destroyed component owned.
void Runtime::Reset() {
    std::vector<Transform*> roots = S().roots;
    for (Transform* r : roots) DeleteSubtree(r->gameObject());
    S().pendingAwake.clear();
    S().pendingDestroy.clear();
    S().pendingComponentDestroy.clear();
    Sequencer::Clear();
    S().constructionDepth = 0;
    S().quitting = false;
    ListsChanged();
}

void Runtime::FlushDestroys() {
    // Components first: their objects may still be alive.
    auto comps = std::move(S().pendingComponentDestroy);
    S().pendingComponentDestroy.clear();
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        GameObject* owner = c->gameObject();
        Lifecycle::DestroyComponent(c);
        auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->components());
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ListsChanged();
    }
    auto objs = std::move(S().pendingDestroy);
    S().pendingDestroy.clear();
    for (auto& ref : objs)
        if (GameObject* o = ref.get()) DeleteSubtree(o);
}

GameObject* Runtime::NewObject(const std::string& name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = obj.get();
    S().objects.emplace(raw, std::move(obj));
    // parent_ has to be set before Attach, which picks the list from it; null makes the object a
    // root.
    raw->transform_.parent_ = parent;
    Attach(&raw->transform_);
    return raw;
}

const std::vector<Transform*>& Runtime::RootTransforms() { return S().roots; }
// Reordering through this reference does not mark the lists; call HierarchyChanged afterwards or
// the calls keep their old order.
std::vector<Transform*>& Runtime::MutableRootTransforms() { return S().roots; }

// Leaves parent_ as it is. To move a transform, detach it, change parent_, then attach it, which
// puts it last among its new siblings.
void Runtime::Detach(Transform* t) {
    auto& list = t->parent_ ? t->parent_->children_ : S().roots;
    std::erase(list, t);
    ListsChanged();
}

void Runtime::Attach(Transform* t) {
    auto& list = t->parent_ ? t->parent_->children_ : S().roots;
    list.push_back(t);
    ListsChanged();
}

void Runtime::HierarchyChanged() { ListsChanged(); }

int Runtime::ListedForUpdate() { return static_cast<int>(Lists().update.size()); }

void Runtime::ComponentAdded(Component* c) {
    ListsChanged();
    if (S().constructionDepth > 0) {
        S().pendingAwake.emplace_back(c);
        return;
    }
    AwakeAndEnable(c);
}

// Pushes the effective state down: an object whose own flag is on still counts as inactive under
// an inactive parent. Components and children are copied first because OnEnable and OnDisable may
// change those lists.
static void ApplyActive(Transform* t, bool parentActive) {
    GameObject* o = t->gameObject();
    bool active = parentActive && o->activeSelf();
    std::vector<Component*> comps;
    for (const auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!Lifecycle::Live(c)) continue;
        if (active) {
            if (!Lifecycle::Awoken(c)) {
                // Still under construction: End will awaken it.
                continue;
            }
            Lifecycle::Enable(c);
        } else {
            Lifecycle::Disable(c);
            // Deactivating an object ends its components' sequences, whereas disabling a single
            // component through SetEnabled leaves them running.
            Sequencer::StopAll(c);
        }
    }
    std::vector<Transform*> kids = t->children();
    for (Transform* ch : kids) ApplyActive(ch, active);
}

// `depth` is the construction depth. Above 0 nothing is awoken here, and the queue drained by
// EndConstruction does it instead.
static void AwakenNewlyActive(Transform* t, int depth) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    std::vector<Component*> comps;
    for (const auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps)
        if (Lifecycle::Live(c) && !Lifecycle::Awoken(c) && depth == 0) AwakeAndEnable(c);
    std::vector<Transform*> kids = t->children();
    for (Transform* ch : kids) AwakenNewlyActive(ch, depth);
}

void Runtime::ActiveChanged(GameObject* root, bool wasActive) {
    bool now = root->activeInHierarchy();
    // Switching an object's own flag under an inactive parent changes nothing in effect: both
    // values are false and no callback runs.
    if (now == wasActive) return;
    ListsChanged();
    Transform* t = root->transform();
    bool parentActive = !t->parent() || t->parent()->gameObject()->activeInHierarchy();
    // Must precede ApplyActive, which skips components not yet awoken. Those enabled here are not
    // enabled twice, thanks to enabledCalled_.
    if (now) AwakenNewlyActive(t, S().constructionDepth);
    ApplyActive(t, parentActive);
}

void Runtime::RequestDestroy(GameObject* obj) {
    // Repeated requests queue the object once. It stays alive and keeps getting calls until
    // FlushDestroys.
    if (obj->destroying_) return;
    obj->destroying_ = true;
    S().pendingDestroy.emplace_back(obj);
}

void Runtime::RequestDestroy(Component* c) {
    if (!Lifecycle::Live(c)) return;
    S().pendingComponentDestroy.emplace_back(c);
}

void Runtime::DestroyImmediate(GameObject* obj) {
    // The lookup compares addresses only, so null or a pointer the store does not hold is ignored
    // without being read.
    if (obj && S().objects.count(obj)) DeleteSubtree(obj);
}

// Only the root's persistent_ counts; a child goes or stays with its root.
void Runtime::DestroySceneObjects() {
    std::vector<Transform*> roots = S().roots;
    for (Transform* r : roots)
        if (!r->gameObject()->persistent_) DeleteSubtree(r->gameObject());
}

void Runtime::SetEnabled(Component* c, bool on) {
    if (c->enabled() == on) return;
    Lifecycle::SetEnabledFlag(c, on);
    ListsChanged();
    if (on) {
        // A component not yet awoken just keeps the new flag, and AwakeAndEnable acts on it later.
        if (Lifecycle::Awoken(c)) Lifecycle::Enable(c);
    } else {
        Lifecycle::Disable(c);
    }
}

int Runtime::ObjectCount() { return static_cast<int>(S().objects.size()); }

}  // namespace eng
