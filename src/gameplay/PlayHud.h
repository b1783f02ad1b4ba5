#pragma once
// The play scene's head-up display as the rules drive it: the countdown digit, the give-up
// button, the held-cookie slots and the level's name. GameMainManager hands it the scene's
// widgets at set-up; a widget the scene lacks is left out.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace eng {
class UIButton;
class UILabel;
class UISprite;
}  // namespace eng

class PlayHud {
public:
    void SetUp(eng::UISprite* countdown, eng::UIButton* giveUp, const std::vector<eng::Ref<eng::UISprite>>& cookieSlots,
               eng::UILabel* levelName);

    /// The countdown sprite's name; the empty name shows no digit.
    void SetTimeSprite(const std::string& name);
    void ShowGiveUp(bool on);
    void HideHeldCookies();
    /// Shows the first `held` cookie slots.
    void ShowHeldCookies(int held);
    void ShowLevelName(int level);
    void HideLevelName();

private:
    eng::Ref<eng::UISprite> countdown_;
    eng::Ref<eng::UIButton> giveUp_;
    std::vector<eng::Ref<eng::UISprite>> cookieSlots_;
    eng::Ref<eng::UILabel> levelName_;
};
