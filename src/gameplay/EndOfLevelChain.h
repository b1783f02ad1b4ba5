#pragma once
// The chain of popups after a clear (or a skipped level): the cookie reward, the skin
// progress, the review request and the clear popup. A popup the scene does not hold is passed
// over, so the chain always reaches its end. GameMainManager builds it and keeps the chain's
// operations as its own public face.
#include <functional>

#include "gameplay/PlayContext.h"
#include "gameplay/PlayPopups.h"

class EndOfLevelChain {
public:
    /// The attempt's result as the clear popup shows it.
    struct Result {
        int shots = 0, hits = 0;
        float startGauge = 0, targetRatio = 0;
        bool cleared = false;  ///< the goal cleared it (false: a level skipped by a video)
    };
    /// What the chain reads and moves in the play scene, handed in by the manager.
    struct Scene {
        std::function<PlayPopups*()> popups;  // an interface of the scene, asked for when used
        std::function<Result()> result;
        std::function<void()> nextLevel, retryGame, hideHeldCookies, hideLevelName;
        /// What the cookie reward's end does; it may run after the scene has gone, so it
        /// checks that the scene still lives.
        std::function<std::function<void()>(bool cleared)> cookieRewardEnd;
    };

    /// `context` is the builder's own and outlives the chain.
    void SetUp(const PlayContext& context, Scene scene);

    void CheckCookie();
    void SubRewardOpen();
    void CheckReview();
    void EnableReview();
    void RewardOpen();
    void AddClearStar();

    /// The skin progress popup showed this attempt's clear (it shows each clear once).
    bool skinProgressShown = false;

private:
    bool Has(PlayPopups::Kind kind) const;
    PlayPopups& popups() const { return *scene_.popups(); }
    bool ReviewDue();

    const PlayContext* context_ = nullptr;
    Scene scene_;
};
