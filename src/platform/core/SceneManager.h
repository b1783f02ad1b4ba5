#pragma once
// Scenes by name. A scene is a C++ function that builds its objects and sets their fields;
// loading destroys every object that does not survive scene loads, then builds the new scene.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Into the current context: a fresh context (a test, a checker thread) registers its own.
    static void Register(const std::string& name, Builder build);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();
    /// Loads `name` at the end of the current frame. Unknown names are logged and ignored.
    static void LoadScene(const std::string& name);
    /// Loads now (start-up, tests). Returns false for an unknown scene.
    static bool LoadSceneImmediate(const std::string& name);
    static const std::string& ActiveSceneName();
    /// Called after every scene load with the scene's name.
    static int AddLoadedListener(std::function<void(const std::string&)> fn);
    static void RemoveLoadedListener(int id);

    /// The runtime calls this at the very end of a frame.
    static void ApplyPendingLoad();
    /// Forgets the pending load and the active name (tests).
    static void Reset();
};

}  // namespace eng
