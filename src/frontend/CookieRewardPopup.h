#pragma once
// The fortune cookie reward: nine closed cookies, one hiding the cookie ball on offer and eight
// hiding gold. Opened by the end-of-level chain with the action that ends it.
#include <functional>

#include "frontend/PanelBase.h"

/// The action that runs when the fortune cookie popup closes.
using EndDelegate = std::function<void()>;

class CookieRewardPopup : public PanelBase {
public:
    /// The end action given to the last EnablePopup; runs once when the popup closes.
    EndDelegate endDelegate;

    /// Opens the popup; `del` runs once when it closes.
    virtual void EnablePopup(EndDelegate del);
    using PanelBase::EnablePopup;
};
