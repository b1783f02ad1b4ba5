#pragma once
// The full-screen layer a video ad plays on: above everything (popups included), taking every
// tap and key while it shows. A "sponsored" card plays a short animated teaser of the game's
// skins (a candy ball fired into a basket, a new skin each round), with the seconds left,
// a close button that works at once, and a reward line once the video has played to its end.
// Counts real time: the game clock stands still under a video.
#include "platform/core/Component.h"

namespace eng {

class GameObject;
class UILabel;
class UISprite;
class VideoAdNetwork;

class AdOverlay : public Component {
public:
    /// The render queue of the layer: above any popup stack.
    static constexpr int kRenderQueue = 30000;

    /// Shows the layer for `network`'s current video (made on first use, kept across scenes).
    static void Open(VideoAdNetwork& network);
    /// Hides it.
    static void Close();
    /// The layer while it exists (null before the first show or after an engine reset).
    static AdOverlay* Get();

    void Update() override;

private:
    static AdOverlay* Build();
    void Reset();
    void Animate(float seconds);
    void ShowTime();

    VideoAdNetwork* network_ = nullptr;
    float clock_ = 0;
    int round_ = -1, firstRound_ = 0;
    UILabel* countdown_ = nullptr;
    UILabel* countdownCaption_ = nullptr;
    GameObject* countdownBadge_ = nullptr;
    GameObject* rewardLine_ = nullptr;
    UISprite* progress_ = nullptr;
    UISprite* ball_ = nullptr;
    UISprite* basket_ = nullptr;
    UISprite* cannonHead_ = nullptr;
    UISprite* cannonBody_ = nullptr;
    UISprite* window_ = nullptr;
    UISprite* sparkles_[5] = {};
    UILabel* headline_ = nullptr;
};

}  // namespace eng
