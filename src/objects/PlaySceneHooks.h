#pragma once
// What the level objects report to the running play scene (or the editor's test mode): a
// target placed, a cookie broken. The scene manager implements this and sets `running` while
// it lives; with no scene running, blocks and cookies report nothing.
#include "platform/core/Context.h"

class PlaySceneHooks {
public:
    virtual ~PlaySceneHooks() = default;
    /// A block took the kind TARGET: one more target in the level.
    virtual void AddTargetCount() = 0;
    /// Cookie `id` (its index in the level's cookie list) was broken by the ball.
    virtual void GetCookie(int id) = 0;

    static inline eng::InstanceField<PlaySceneHooks> running;  // the current context's
};
