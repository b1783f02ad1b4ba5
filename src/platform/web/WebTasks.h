#pragma once
// Work that runs on a worker thread on the desktop runs here in the web build, on the main
// thread between frames: the page has no threads (threads in a browser need cross-origin
// isolation headers from the server, which a plain static host does not send).
#include <functional>

namespace eng {

class WebTasks {
public:
    /// Runs `task` on the main thread at the start of a later frame, after the tasks posted
    /// before it. Main thread only.
    static void Post(std::function<void()> task);
    /// Runs the tasks posted before this call (a task it runs may post more, for the next
    /// frame). The web main loop calls it once a frame.
    static void RunPosted();
};

}  // namespace eng
