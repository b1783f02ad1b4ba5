#pragma once
// Wiring shared by the popups: a click listener bound to a handler of the popup (through a
// reference that reads as null once the popup is gone), the pop-in of the window, and the
// way out of the play scene.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UIEventListener.h"
#include "shell/PanelBase.h"

class PopupBinding {
public:
    /// Clicks on `l` call (popup->*fn)(clicked object); nothing when `l` is not set.
    template <class P>
    static void Bind(eng::UIEventListener* l, P* popup, void (P::*fn)(eng::GameObject*)) {
        if (!l) return;
        eng::Ref<P> self(popup);
        l->onClick = [self, fn](eng::GameObject* go) {
            if (P* p = self.get()) (p->*fn)(go);
        };
    }
    /// Starts the level again from a popup, reporting "StartStage" with `reason` ("FailRetry").
    static void RetryLevel(const std::string& reason);
    /// Leaves the play scene for `scene` ("Lobby", "Title") with the title music.
    static void LeaveTo(const std::string& scene);
};
