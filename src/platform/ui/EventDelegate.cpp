/*
 * Keeps lists of named callbacks and runs them in the order they were added. Execute works on a
 * copy, so entries added or removed by a handler count from the next run, not the one under way.
 */
#include "platform/ui/EventDelegate.h"

#include <algorithm>

namespace eng {

void EventDelegate::Add(std::vector<EventDelegate>& list, std::function<void()> fn, std::string name, bool oneShot) {
    list.push_back({std::move(fn), std::move(name), oneShot});
}

void EventDelegate::Set(std::vector<EventDelegate>& list, std::function<void()> fn, std::string name) {
    list.clear();
    Add(list, std::move(fn), std::move(name));
}

int EventDelegate::Remove(std::vector<EventDelegate>& list, const std::string& name) {
    return static_cast<int>(std::erase_if(list, [&](const EventDelegate& d) { return d.methodName == name; }));
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
    if (list.empty()) return;
    // The copy also keeps each std::function alive while it runs, even if its handler clears the
    // list.
    std::vector<EventDelegate> snapshot = list;
    // One-shots leave before they run, so a handler that re-adds itself is kept.
    std::erase_if(list, [](const EventDelegate& d) { return d.oneShot; });
    for (const EventDelegate& d : snapshot)
        if (d.callback) d.callback();
}

}  // namespace eng
