#pragma once
// The popups of the play scene as its manager asks for them. The popups are screens, a layer
// above gameplay (they call back into GameMainManager), so the manager never includes them:
// the scene that builds them implements this interface over them and hands it to the manager.
#include <functional>

class PlayPopups {
public:
    enum class Kind { Pause, Fail, CookieReward, SubReward, Review, Clear, Share };

    virtual ~PlayPopups() = default;
    /// Whether the scene holds that popup now.
    virtual bool Has(Kind kind) const = 0;
    /// Whether that popup is open now.
    virtual bool IsOpen(Kind kind) const = 0;
    /// Opens the popup as it is (the cookie reward: use OpenCookieReward). Only if Has(kind).
    virtual void Open(Kind kind) = 0;
    /// Opens the fortune cookies; `onEnd` runs once when they close, however they close.
    virtual void OpenCookieReward(std::function<void()> onEnd) = 0;
    /// Fills the clear popup with the level's result, before it opens.
    virtual void FillClear(int shots, int hits, float startGauge, float targetRatio) = 0;
    /// The clear popup's next button, as a tap would press it.
    virtual void ClearNext() = 0;
    /// Closes the share offer for the gold reward panel, without going on with the chain.
    virtual void CloseShareForGoldReward() = 0;
};
