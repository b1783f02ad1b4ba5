#pragma once
// The JSON snapshot of the running game (--state, the script's `state`): the scene name, the
// open popups top first, then one block per provider in registration order. Modules add their
// blocks with AddProvider; a provider returning empty text leaves its block out (a block that
// only exists in one scene).
#include <functional>
#include <string>
#include <vector>

namespace eng {

class StateSnapshot {
public:
    /// Adds or replaces block `name`; `json` returns one JSON value as text (usually an object).
    static void AddProvider(const std::string& name, std::function<std::string()> json);
    static void RemoveProvider(const std::string& name);
    /// The class names of the open popups, top first (the popup stack registers it).
    static void SetPopupListProvider(std::function<std::vector<std::string>()> popups);
    /// The whole snapshot as text.
    static std::string Build();
    /// Writes Build() to `path` (atomically); false with `error` set on failure.
    static bool Write(const std::string& path, std::string& error);
    /// Forgets every provider (tests).
    static void Reset();
};

}  // namespace eng
