#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// Lives outside the components so that it still holds their OnDestroy entries after they are gone.
// It also outlasts each test, hence the clear in SetUp.
std::vector<std::string> g_events;

struct Recorder : Component {
    // A "?" in the log marks a callback that ran before the test set the id.
    std::string id = "?";
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void FixedUpdate() override { g_events.push_back(id + ".FixedUpdate"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, OneFrameRunsTheWrittenOrder) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->id = "a";                  // set after Awake: outside construction Awake runs at once
    Runtime::Step(1.0f / 60.0f);  // two fixed steps at 1/120 s
    // The "?" entries come from AddComponent, before the id was set. Start waits for the frame and
    // runs ahead of the first fixed step.
    std::vector<std::string> want = {"?.Awake",       "?.OnEnable", "a.Start",     "a.FixedUpdate",
                                     "a.FixedUpdate", "a.Update",   "a.LateUpdate"};
    EXPECT_EQ(g_events, want);
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilFieldsAreSet) {
    Templates::Register("Thing", [](Transform* parent) {
        auto* o = GameObject::Create("Thing", parent);
        // The id is set after AddComponent, yet the log must read "t.Awake" and not "?.Awake",
        // which shows that Awake waited for the builder to finish.
        o->AddComponent<Recorder>()->id = "t";
        auto* hidden = GameObject::Create("Hidden", o->transform());
        hidden->AddComponent<Recorder>()->id = "h";
        // Switched off while still under construction, so its Awake is held back until the first
        // activation.
        hidden->SetActive(false);
        return o;
    });
    GameObject* t = Templates::Instantiate("Thing");
    // Holds no "h" entry at all: the hidden child has had neither Awake nor OnEnable.
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    t->transform()->Find("Hidden")->gameObject()->SetActive(true);
    EXPECT_EQ(g_events.back(), "h.OnEnable");
    EXPECT_EQ(g_events[g_events.size() - 2], "h.Awake");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    struct Killer : Component {
        // A handle, not a pointer, so it reads null in later frames and Update returns early.
        Ref<GameObject> victim;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Recorded inside Update because the victim is gone once the step returns. At this
            // point it must still be reachable and already marked as destroying.
            seenAliveAfterDestroy = victim.get() != nullptr && victim->isDestroying();
        }
    };
    auto* victim = GameObject::Create("victim");
    auto* rec = victim->AddComponent<Recorder>();
    rec->id = "v";
    GameObject::Create("child", victim->transform())->AddComponent<Recorder>()->id = "c";
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    // Taken while the component lives, as the raw pointer would dangle after the step.
    Ref<Recorder> ref = rec;
    g_events.clear();
    Runtime::Step(1.0f / 60.0f);
    EXPECT_TRUE(killer->seenAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // The child ends before its parent, each with OnDisable then OnDestroy.
    auto tail = std::vector<std::string>(g_events.end() - 4, g_events.end());
    // Only the last four entries are compared, so the callbacks that ran earlier in the frame do
    // not matter here.
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadHappensAtEndOfFrameAndKeepsSurvivors) {
    SceneManager::Register("One", [] { GameObject::Create("one"); });
    SceneManager::Register("Two", [] { GameObject::Create("two"); });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("One"));
    auto* keeper = GameObject::Create("keeper");
    // Without this mark the keeper would end with scene "One", where it was created.
    GameObject::DontDestroyOnLoad(keeper);
    // Only asks for the load, unlike LoadSceneImmediate above; the switch comes in the step below.
    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("one"), nullptr);  // still there during the frame
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    SceneManager::LoadScene("Nowhere");  // refused: the scene and its objects stay
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_NE(GameObject::Find("two"), nullptr);
    // Exactly one error, from the unknown name, so the good loads logged none.
    EXPECT_EQ(CountAt(eng::LogLevel::Error), 1);
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndSkipsUpdates) {
    auto* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>()->id = "p";
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    // Gets Awake and Start out of the way, so the lists below hold only what SetActive causes.
    Runtime::Step(1.0f / 60.0f);
    g_events.clear();
    parent->SetActive(false);
    // The parent comes first here, while destruction ends the child first.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_events.clear();
    Runtime::Step(1.0f / 60.0f);
    EXPECT_TRUE(g_events.empty());
    // The child is already inactive through its parent, so this logs nothing. It does set the
    // child's own flag, which keeps it off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable"}));
}

namespace {
// Disables its target from Update: the target must miss its LateUpdate of the same frame.
struct Disabler : Component {
    Component* target = nullptr;
    void Update() override {
        if (target) target->SetEnabled(false);
        // Cleared after one use, so the target can be enabled again later without being switched
        // off in the next frame.
        target = nullptr;
    }
};
struct Quiet : Component {};  // no per-frame calls at all
// Only GCC tells which calls a class overrides (platform/core/Runtime.cpp); other compilers list
// every enabled component, a Quiet one too.
#if defined(__GNUC__) && !defined(__clang__)
constexpr int kQuietListed = 0;
#else
constexpr int kQuietListed = 1;
#endif
}  // namespace

TEST_F(LifecycleTest, PerFrameListsFollowEnableDisableReparentAndDestroy) {
    auto* first = GameObject::Create("first")->AddComponent<Disabler>();
    auto* late = GameObject::Create("late")->AddComponent<Recorder>();
    late->id = "late";
    GameObject::Create("quiet")->AddComponent<Quiet>();
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(Runtime::ListedForUpdate(), 2 + kQuietListed) << "a component without Update is not listed";

    g_events.clear();
    first->target = late;
    Runtime::Step(1.0f / 60.0f);
    // Disabled by an earlier object's Update: no Update, no LateUpdate in that frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.FixedUpdate", "late.FixedUpdate", "late.OnDisable"}));
    EXPECT_EQ(Runtime::ListedForUpdate(), 1 + kQuietListed);

    // Back on, under another parent placed before the disabler: the order follows the tree.
    late->SetEnabled(true);
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetAsFirstSibling();
    late->transform()->SetParent(parent->transform());
    g_events.clear();
    first->target = late;  // now runs after late's Update: late still misses its LateUpdate
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"late.FixedUpdate", "late.FixedUpdate", "late.Update", "late.OnDisable"}));
    GameObject::Destroy(first->gameObject());
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(Runtime::ListedForUpdate(), 0 + kQuietListed);
}
