#pragma once
// The object store and the frame. One frame, in this order:
//   Start for new components -> fixed steps (FixedUpdate, physics hook with its contact
//   events, WaitForFixedUpdate resumes) -> PreUpdate hooks (widget input routing) -> Update
//   -> sequences (frame and time waits) -> LateUpdate -> PostLateUpdate hooks -> render hook
//   -> end-of-frame resumes -> destroys -> scene change.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Component;
class Transform;

enum class FramePhase { FixedStep, PreUpdate, PostLateUpdate, Render, EndOfFrame };

class Runtime {
public:
    /// Runs one frame of `realSeconds` (clamped to Time::kMaxFrameSeconds).
    static void Step(float realSeconds);
    /// Adds a hook run at `phase` (FixedStep hooks get the step in seconds); returns its id.
    static int AddHook(FramePhase phase, std::function<void(float)> fn, int order = 0);
    static void RemoveHook(int id);

    /// Objects and components made between Begin and End are awoken together at End, so a
    /// scene or template can set fields before Awake runs.
    static void BeginConstruction();
    static void EndConstruction();

    /// Tells every component the application is quitting (OnApplicationQuit).
    static void Quit();
    static bool IsQuitting();
    /// Destroys every object at once, stops every sequence and clears quitting (tests, exit).
    static void Reset();
    /// Runs the end-of-frame destroys now.
    static void FlushDestroys();

    // --- internal wiring for GameObject, Transform and SceneManager ---
    static GameObject* NewObject(const std::string& name, Transform* parent);
    static const std::vector<Transform*>& RootTransforms();
    static std::vector<Transform*>& MutableRootTransforms();
    static void Detach(Transform* t);
    static void Attach(Transform* t);
    static void ComponentAdded(Component* c);
    static void ActiveChanged(GameObject* root, bool wasActive);
    static void RequestDestroy(GameObject* obj);
    static void RequestDestroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    /// Destroys every root that does not survive scene loads.
    static void DestroySceneObjects();
    static void SetEnabled(Component* c, bool on);
    /// The order of some siblings changed (the per-frame lists follow the hierarchy order).
    static void HierarchyChanged();
    static int ObjectCount();
    /// How many components the next Update call would visit (tests).
    static int ListedForUpdate();
};

}  // namespace eng
