#pragma once
// The replay the next play scene plays back instead of a level (the lobby's watch mark, the
// command line's --replay): handed over in the engine context, taken by the scene it is for.
#include <optional>

#include "data/ReplayRecord.h"

class ReplayRequest {
public:
    struct Request {
        ReplayRecord replay;
        /// From the command line: the run ends when the replay has played to its end (headless).
        bool endsRun = false;
    };
    static void Set(Request request);
    /// The request, which is then gone.
    static std::optional<Request> Take();
};
