#pragma once
// One closed fortune cookie of the reward popup. A tap cracks it, grants what it hides at once
// (a cookie ball, owned and equipped, or gold) and tells the popup which item opened; a second
// after the crack the cookie gives way to its face.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "progression/CookieRewardInfo.h"

namespace eng {
class GameObject;
class UISprite;
class UIEventListener;
}  // namespace eng

class TextToSprite;

class CookieRewardItem : public eng::Component {
public:
    static constexpr const char* kClosedSprite = "total_image_FC0";
    static constexpr const char* kCrackedSprite = "total_image_FC1";
    static constexpr const char* kBallSpritePrefix = "imgame_image_ball02-";
    static constexpr float kCrackSeconds = 1.0f;

    // --- set in the scene ---
    eng::Ref<eng::GameObject> capItem;
    eng::Ref<eng::GameObject> skinItem;
    eng::Ref<eng::GameObject> goldItem;
    eng::Ref<eng::UISprite> capSprite;
    eng::Ref<eng::UISprite> skinSprite;
    eng::Ref<eng::UISprite> goldSprite;
    eng::Ref<TextToSprite> goldTTS;
    eng::Ref<eng::UIEventListener> clickListener;

    // --- run-time ---
    int items = static_cast<int>(COOKIE_REWARD_ITEMS::NONE);  // SKIN, or gold for any other value
    int rewardValue = 0;                                      // the skin's index (SKIN) or the gold amount
    std::function<void(int)> clickDelegate;
    bool bOpen = false;
    int itemNum = 0;

    /// Sets the grid position and the callback told after this item opens.
    void SetDelegate(int num, std::function<void(int)> del);
    /// Closes the cookie over reward `info`.
    void SetItemInfo(const CookieRewardInfo& info);
    /// Closed again: the whole cookie shows, both faces hidden.
    void ResetItem();
    /// A tap: ignored when open already or when no pick is left; else cracks and grants.
    void OpenItem(eng::GameObject* go);
    bool IsSkin() const { return items == static_cast<int>(COOKIE_REWARD_ITEMS::SKIN); }

    void Start() override;

private:
    eng::Sequence OpenEffect();
    void ShowClosed();
};
