#pragma once
// The settings window: music, effect sounds and vibration switches, each showing its state
// as a picture; the comfort settings (reduce motion, target colours, text size, the aiming
// hand), each a button naming its current value; the "Share play statistics" switch, and a
// button that opens the maker's web page (an address from the game's link settings). A tap
// beside the window does nothing; the close button and the back action close it.
#include <string>

#include "shell/PanelBase.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

class SettingPopup : public PanelBase {
public:
    eng::Ref<eng::UIEventListener> BGMEventListener;
    eng::Ref<eng::UIEventListener> EffectSoundEventListener;
    eng::Ref<eng::UIEventListener> HapticEventListener;
    eng::Ref<eng::UIEventListener> TextEventListener;
    eng::Ref<eng::UIEventListener> CloseListener;
    eng::Ref<eng::UIEventListener> ShareStatisticsListener;
    eng::Ref<eng::UISprite> bgmSpr;
    eng::Ref<eng::UISprite> soundSpr;
    eng::Ref<eng::UISprite> hapticSpr;
    eng::Ref<eng::UISprite> shareStatisticsSpr;
    eng::Ref<eng::UIEventListener> ReduceMotionListener;
    eng::Ref<eng::UIEventListener> TargetColoursListener;
    eng::Ref<eng::UIEventListener> TextSizeListener;
    eng::Ref<eng::UIEventListener> AimHandListener;
    // The captions of the comfort buttons: they name the current values.
    eng::Ref<eng::UILabel> reduceMotionText;
    eng::Ref<eng::UILabel> targetColoursText;
    eng::Ref<eng::UILabel> textSizeText;
    eng::Ref<eng::UILabel> aimHandText;

    void EnablePopup() override;
    void ClosePopup() override;

    void OnClickMuteBGM(eng::GameObject* go);
    void OnClickMute(eng::GameObject* go);
    void OnClickHaptic(eng::GameObject* go);
    void OnClickText(eng::GameObject* go);
    void OnClickClose(eng::GameObject* go);
    /// The "Share play statistics" switch: turns the whole analytics service off or on.
    void OnClickShareStatistics(eng::GameObject* go);
    void OnClickReduceMotion(eng::GameObject* go);
    void OnClickTargetColours(eng::GameObject* go);
    /// 100 -> 125 -> 150 -> 100 %.
    void OnClickTextSize(eng::GameObject* go);
    void OnClickAimHand(eng::GameObject* go);

    /// The maker's web page: "makerWebPage" of the "Config/Links" resource.
    static std::string MakerWebPage();

protected:
    void SetupPopup() override;
    void OnClickBackCollider(eng::GameObject* clicked) override;

private:
    void RefreshMusic();
    void RefreshSound();
    void RefreshHaptic();
    void RefreshShareStatistics();
    void RefreshComfort();
};
