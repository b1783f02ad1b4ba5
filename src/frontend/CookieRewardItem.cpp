#include "frontend/CookieRewardItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/SoundManager.h"
#include "shell/TextToSprite.h"

namespace {
// Picks are counted in GlobalManager::currentChanceIndex; three per round.
constexpr int kLastPick = 2;

void Play(EFFECT_SOUND_TYPE type) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, 1.0f);
}

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void CookieRewardItem::Start() {
    ShowClosed();
    if (!clickListener) return;
    // The handler keeps a Ref and tests it on each tap, so a tap that arrives after this component
    // is gone does nothing.
    eng::Ref<CookieRewardItem> self(this);
    clickListener->onClick = [self](eng::GameObject* go) {
        if (CookieRewardItem* item = self.get()) item->OpenItem(go);
    };
}

void CookieRewardItem::ShowClosed() {
    Show(capItem.get(), true);
    Show(skinItem.get(), false);
    Show(goldItem.get(), false);
}

void CookieRewardItem::SetDelegate(int num, std::function<void(int)> del) {
    itemNum = num;
    clickDelegate = std::move(del);
}

void CookieRewardItem::SetItemInfo(const CookieRewardInfo& info) {
    ResetItem();
    items = static_cast<int>(info.item);
    rewardValue = info.reward;
    if (!IsSkin()) {
        if (goldTTS) goldTTS->SetData(rewardValue);
    } else if (skinSprite) {
        skinSprite->spriteName = kBallSpritePrefix + std::to_string(rewardValue);
    }
}

void CookieRewardItem::ResetItem() {
    bOpen = false;
    if (capSprite) capSprite->spriteName = kClosedSprite;
    ShowClosed();
}

void CookieRewardItem::OpenItem(eng::GameObject*) {
    GlobalManager* gm = GlobalManager::Instance();
    if (bOpen || !gm || gm->currentChanceIndex > kLastPick) return;
    bOpen = true;
    Play(EFFECT_SOUND_TYPE::COOKIE_BREAK);
    StartCoroutine(OpenEffect());
    // Granted (and stored) now, so closing early never loses an opened reward.
    gm->PayFortuneCookie(IsSkin(), rewardValue);
    if (clickDelegate) clickDelegate(itemNum);
}

eng::Sequence CookieRewardItem::OpenEffect() {
    if (capSprite) capSprite->spriteName = kCrackedSprite;
    co_await eng::WaitForSeconds{kCrackSeconds};
    Play(EFFECT_SOUND_TYPE::COOKIE_GET);
    Show(capItem.get(), false);
    Show(IsSkin() ? skinItem.get() : goldItem.get(), true);
}
