#pragma once
// The web build's main loop: the browser calls one frame per animation frame, and nothing in a
// frame blocks. Automation scripts (the page's run() and the --script of the URL) run their
// frames through the same host, one per animation frame, suspended between frames. Also the
// page's entry points (the candy_* C functions) and its callbacks (Module.onCandy*).
#include <string>

#include "platform/app/ScriptRunner.h"

namespace eng {

class WebLoop {
public:
    /// Hands the frames to the browser: from the next animation frame on, `host` runs one a
    /// frame. `startup` (the --script of the command line, may be empty) runs first. Returns at
    /// once; `host` must live as long as the page.
    static void Start(ScriptHost& host, ScriptRunner startup);
    /// The first frame is on screen: tells the page (Module.onCandyFirstFrame).
    static void FirstFrameShown();
    /// Remembers the last error line, for the page's error panel should the start fail.
    static void WatchErrors();
    /// The game cannot start or has ended: the page shows `message` (Module.onCandyFatal).
    static void Fatal(const std::string& message);
    /// The last error line logged, or "".
    static const std::string& LastError();
};

}  // namespace eng
