#include "platform/web/WebTasks.h"

#include <deque>

#include "platform/core/Context.h"

namespace eng {
namespace {

struct Queue {
    std::deque<std::function<void()>> tasks;
};
Queue& Q() { return Context::Current().Get<Queue>(); }

}  // namespace

void WebTasks::Post(std::function<void()> task) { Q().tasks.push_back(std::move(task)); }

void WebTasks::RunPosted() {
    std::deque<std::function<void()>> due;
    due.swap(Q().tasks);
    for (auto& task : due)
        if (task) task();
}

}  // namespace eng
