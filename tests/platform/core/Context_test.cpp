#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UIButton.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class ContextTest : public testing_support::EngineFixture {};

// The results are static because the component is gone by the time they are read. They outlast a
// test too, so the count is set to zero before use.
struct Ender : Component {
    static inline int ended = 0;
    static inline Context* endedIn = nullptr;
    void OnDestroy() override {
        ++ended;
        endedIn = &Context::Current();
    }
};

// Changes a test can leave behind in every part of the engine, and how they read when fresh.
struct Part {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and reach the engine only through
    // the current context.
    void (*change)();
    // Has to read true in a new context and false after the change, or the row proves nothing.
    bool (*fresh)();
};
const Part kParts[] = {
    {"objects", [] { GameObject::Create("left over"); }, [] { return Runtime::ObjectCount() == 0; }},
    {"time",
     [] {
         Runtime::Step(0.5f);
         Time::SetTimeScale(0.25f);
     },
     [] { return Time::frameCount() == 0 && Time::time() == 0 && Time::timeScale() == 1; }},
    {"input", [] { Input::FeedKey(KeyCode::Space, true); }, [] { return !Input::GetKey(KeyCode::Space); }},
    {"screen", [] { Screen::SetSize(320, 200); }, [] { return Screen::width() == 1280 && Screen::height() == 720; }},
    {"scene",
     [] {
         SceneManager::Register("Left", [] {});
         SceneManager::LoadSceneImmediate("Left");
     },
     [] { return SceneManager::ActiveSceneName().empty(); }},
    // A builder may hold what its registrant owns, so another context must not even see it.
    {"scene builders", [] { SceneManager::Register("Kept", [] {}); },
     [] { return !SceneManager::HasScene("Kept") && !SceneManager::LoadSceneImmediate("Kept"); }},
    {"layer matrix", [] { Physics::IgnoreLayerCollision(3, 4); },
     [] { return !Physics::GetIgnoreLayerCollision(3, 4); }},
    {"gravity",
     [] {
         Physics::gravity = Vector3{0, 0, 0};
     },
     [] { return Physics::gravity.get().y < -9.0f; }},
    {"hooks", [] { Runtime::AddHook(FramePhase::PreUpdate, [](float) { Time::SetTimeScale(3); }); },
     [] {
         Runtime::Step(1.0f / 60);
         return Time::timeScale() == 1;
     }},
    {"widget focus", [] { UIButton::current = GameObject::Create("b")->AddComponent<UIButton>(); },
     [] { return UIButton::current.get() == nullptr; }},
};

TEST_F(ContextTest, AFreshContextInheritsNothingAndTheOldOneKeepsItsOwn) {
    for (const Part& p : kParts) {
        SCOPED_TRACE(p.what);
        auto used = std::make_unique<Context>();
        {
            Context::Scope scope(*used);
            // Without this start, the failed check after the change could come from something
            // other than the change.
            ASSERT_TRUE(p.fresh());
            p.change();
            EXPECT_FALSE(p.fresh());
        }
        {
            // Made while the changed context is still alive, so both states exist at once.
            Context fresh;
            Context::Scope scope(fresh);
            EXPECT_TRUE(p.fresh());
        }
        // Declared after the context it points to, so it ends first and the old context is current
        // again before the other is destroyed.
        Context::Scope back(*used);
        EXPECT_FALSE(p.fresh());
    }
}

TEST_F(ContextTest, DestroyingAContextEndsItsObjectsInsideIt) {
    Ender::ended = 0;
    auto other = std::make_unique<Context>();
    Ref<GameObject> kept;
    {
        Context::Scope scope(*other);
        GameObject* go = GameObject::Create("ends");
        go->AddComponent<Ender>();
        // Surviving scene loads must not let an object survive its context.
        GameObject::DontDestroyOnLoad(go);
        kept = go;
    }
    // Kept only to compare addresses; the context behind it is gone after the reset.
    Context* otherAddress = other.get();
    // No scope on this context is open here, so OnDestroy sees the right one only if the
    // destructor makes it current itself.
    other.reset();
    EXPECT_EQ(Ender::ended, 1);
    EXPECT_EQ(Ender::endedIn, otherAddress);  // its OnDestroy saw its own context
    EXPECT_FALSE(kept.valid());               // and a handle to it reads null, here too
}

TEST_F(ContextTest, ContextsOnThreadsRunTheirFramesApart) {
    // Each thread drops a ball in its own world for a different time; every world sees only
    // its own ball, so the heights differ by exactly the time each ran.
    constexpr int kThreads = 4;
    // Each thread writes its own element and the reads wait for the joins, so no lock is needed.
    float heights[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &heights] {
            Context context;
            // Four such scopes can be open at once, so the current context has to be separate for
            // each thread.
            Context::Scope scope(context);
            GameObject* ball = GameObject::Create("ball");
            ball->AddComponent<SphereCollider>()->radius = 0.1f;
            ball->AddComponent<Rigidbody>();
            // Thread 0 runs 30 frames, or 0.5 s, and thread 3 runs 120 frames, or 2 s, so a higher
            // index ends lower.
            for (int f = 0; f < 30 * (t + 1); ++f) Runtime::Step(1.0f / 60);
            heights[t] = ball->transform()->position().y;
            EXPECT_EQ(Runtime::ObjectCount(), 1);
            EXPECT_EQ(Physics::bodyCount(), 1);
        });
    for (std::thread& th : threads) th.join();
    for (int t = 1; t < kThreads; ++t) EXPECT_LT(heights[t], heights[t - 1]) << t;
    // Free fall for 0.5 s: about g t^2 / 2 below the start.
    EXPECT_NEAR(heights[0], -0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_EQ(Runtime::ObjectCount(), 0);  // nothing reached the test's own context
}

TEST_F(ContextTest, OnceIsPerContext) {
    EXPECT_TRUE(Context::Current().Once("set-up"));
    EXPECT_FALSE(Context::Current().Once("set-up"));
    Context other;
    Context::Scope scope(other);
    // The same key counts as new here, although the fixture's context has already used it.
    EXPECT_TRUE(Context::Current().Once("set-up"));
}

}  // namespace
