#pragma once
// A callback in a toolkit event list (onClick, onChange, onFinished). The name says what it
// calls, for inspection and for removing it again; one-shot entries remove themselves.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct EventDelegate {
    std::function<void()> callback;
    std::string methodName;
    bool oneShot = false;

    /// Appends `fn` to `list`.
    static void Add(std::vector<EventDelegate>& list, std::function<void()> fn, std::string name = "",
                    bool oneShot = false);
    /// Replaces the whole list by `fn`.
    static void Set(std::vector<EventDelegate>& list, std::function<void()> fn, std::string name = "");
    /// Removes every entry called `name`; returns how many went.
    static int Remove(std::vector<EventDelegate>& list, const std::string& name);
    /// Calls every entry of a snapshot of `list`, so handlers may change the list meanwhile.
    static void Execute(std::vector<EventDelegate>& list);
};

}  // namespace eng
