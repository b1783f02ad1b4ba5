#include "frontend/SettingPopup.h"

#include "frontend/LinkSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"
#include "services/CloudServiceManager.h"
#include "shell/LocalText.h"
#include "shell/SoundManager.h"
#include "shell/UiFactory.h"

namespace {
constexpr const char* kFallbackWebPage = "https://example.com/";

void SetPicture(eng::UISprite* spr, bool on, const char* onName, const char* offName) {
    if (spr) spr->spriteName = on ? onName : offName;
}
}  // namespace

std::string SettingPopup::MakerWebPage() { return LinkSettings::Get("makerWebPage", kFallbackWebPage); }

void SettingPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    auto bind = [this](eng::UIEventListener* l, void (SettingPopup::*fn)(eng::GameObject*)) {
        if (!l) return;
        eng::Ref<SettingPopup> self(this);
        l->onClick = [self, fn](eng::GameObject* go) {
            if (SettingPopup* p = self.get()) (p->*fn)(go);
        };
    };
    bind(BGMEventListener.get(), &SettingPopup::OnClickMuteBGM);
    bind(EffectSoundEventListener.get(), &SettingPopup::OnClickMute);
    bind(HapticEventListener.get(), &SettingPopup::OnClickHaptic);
    bind(TextEventListener.get(), &SettingPopup::OnClickText);
    bind(CloseListener.get(), &SettingPopup::OnClickClose);
    bind(ShareStatisticsListener.get(), &SettingPopup::OnClickShareStatistics);
    bind(ReduceMotionListener.get(), &SettingPopup::OnClickReduceMotion);
    bind(TargetColoursListener.get(), &SettingPopup::OnClickTargetColours);
    bind(TextSizeListener.get(), &SettingPopup::OnClickTextSize);
    bind(AimHandListener.get(), &SettingPopup::OnClickAimHand);
}

void SettingPopup::EnablePopup() {
    PanelBase::EnablePopup();
    RefreshMusic();
    RefreshSound();
    RefreshHaptic();
    RefreshShareStatistics();
    RefreshComfort();
}

void SettingPopup::ClosePopup() { PanelBase::ClosePopup(); }

void SettingPopup::RefreshMusic() {
    SoundManager* sm = Sound();
    SetPicture(bgmSpr.get(), !(sm && sm->IsMuteBGM()), "setting_btn_2", "setting_btn_3");
}

void SettingPopup::RefreshSound() {
    SoundManager* sm = Sound();
    SetPicture(soundSpr.get(), !(sm && sm->IsMute()), "setting_btn_0", "setting_btn_1");
}

void SettingPopup::RefreshHaptic() {
    GlobalManager* gm = Progress();
    SetPicture(hapticSpr.get(), gm && gm->isHaptic, "setting_btn_4", "setting_btn_5");
}

void SettingPopup::RefreshShareStatistics() {
    SetPicture(shareStatisticsSpr.get(), CloudServiceManager::SharePlayStatistics(), "ui_toggle_on", "ui_toggle_off");
}

void SettingPopup::OnClickShareStatistics(eng::GameObject*) {
    CloudServiceManager::SetSharePlayStatistics(!CloudServiceManager::SharePlayStatistics());
    RefreshShareStatistics();
}

void SettingPopup::RefreshComfort() {
    UiFactory::SetCaption(reduceMotionText.get(),
                          ComfortSettings::ReduceMotion() ? LocalText("켜짐", "On") : LocalText("꺼짐", "Off"));
    UiFactory::SetCaption(targetColoursText.get(), ComfortSettings::Targets() == TargetColours::Safe
                                                       ? LocalText("색약도 잘 보이게", "Colour-blind safe")
                                                       : LocalText("기본", "Standard"));
    UiFactory::SetCaption(textSizeText.get(), eng::Cat(ComfortSettings::TextSize(), " %"));
    UiFactory::SetCaption(aimHandText.get(), ComfortSettings::Hand() == AimHand::Left
                                                 ? LocalText("왼손", "Left hand")
                                                 : LocalText("오른손", "Right hand"));
}

void SettingPopup::OnClickReduceMotion(eng::GameObject*) {
    ComfortSettings::SetReduceMotion(!ComfortSettings::ReduceMotion());
    RefreshComfort();
}

void SettingPopup::OnClickTargetColours(eng::GameObject*) {
    ComfortSettings::SetTargets(ComfortSettings::Targets() == TargetColours::Safe ? TargetColours::Standard
                                                                                  : TargetColours::Safe);
    RefreshComfort();
}

void SettingPopup::OnClickTextSize(eng::GameObject*) {
    ComfortSettings::SetTextSize(ComfortSettings::NextTextSize(ComfortSettings::TextSize()));
    RefreshComfort();
}

void SettingPopup::OnClickAimHand(eng::GameObject*) {
    ComfortSettings::SetHand(ComfortSettings::Hand() == AimHand::Left ? AimHand::Right : AimHand::Left);
    RefreshComfort();
}

void SettingPopup::OnClickMuteBGM(eng::GameObject*) {
    if (SoundManager* sm = Sound()) sm->MuteBGM();
    RefreshMusic();
}

void SettingPopup::OnClickMute(eng::GameObject*) {
    if (SoundManager* sm = Sound()) sm->Mute();
    RefreshSound();
}

void SettingPopup::OnClickHaptic(eng::GameObject*) {
    if (GlobalManager* gm = Progress()) gm->SetHaptic();
    RefreshHaptic();
}

void SettingPopup::OnClickText(eng::GameObject*) { eng::Device::OpenURL(MakerWebPage()); }

void SettingPopup::OnClickClose(eng::GameObject*) { PanelBase::ClosePopup(); }

void SettingPopup::OnClickBackCollider(eng::GameObject*) {}
