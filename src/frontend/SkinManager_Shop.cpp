// The skin scene's shop: the gold draw with the machine's show, gold for an advertisement, the
// buy button's state and the reasons it gives when it is off.
#include <cmath>

#include "frontend/GotchaMachineItem.h"
#include "frontend/SkinManager.h"
#include "frontend/SkinSelectItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "services/AdsManager.h"
#include "services/CloudServiceManager.h"
#include "shell/LocalText.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"
#include "shell/VideoButton.h"

namespace {
constexpr float kToastSeconds = 1.6f;
// At 9 swings a second this gives 3.6 swings before the button rests.
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeAmplitude = 14.0f;
constexpr float kShakeHz = 9.0f;

void LogEvent(const char* name, const char* parameter, int value) {
    if (CloudServiceManager* c = CloudServiceManager::Instance) c->LogEvent(name, parameter, value);
}
void Enable(eng::UIButton* b, bool on) {
    if (b) b->SetEnabled(on);
}
// The +100 button's gate reads the draw and the networks again.
void RefreshVideo(eng::UIButton* b) {
    if (VideoButton* gate = b ? b->gameObject()->GetComponent<VideoButton>() : nullptr) gate->Refresh();
}
}  // namespace

void SkinManager::ShowGold() {
    if (currentGoldTtS) currentGoldTtS->SetData(Progress()->totalGold);
}

void SkinManager::CheckEnableButton() {
    GlobalManager* gm = Progress();
    const int price = gm->GetGotchaGoldValue();
    if (goldValueLabel) goldValueLabel->text = std::to_string(price);
    // With every candy ball owned a draw could only be refused: the button is off and says why.
    const bool remain = gm->CheckRemainSkin(0);
    if (soldOutLabel) soldOutLabel->gameObject()->SetActive(!remain);
    Enable(buyButton.get(), !drawing_ && remain && gm->totalGold >= price);
}

void SkinManager::BuyGoldSkin() {
    // One show at a time: the machine does not check for a running one.
    if (drawing_) return;
    GlobalManager* gm = Progress();
    const std::vector<SkinData> before = gm->GetSkinInfos(0);
    const int index = gm->BuyGoldSkin();
    if (index < 0) {
        OnClickBuyBlocked();
        CheckEnableButton();
        return;
    }
    ShowGold();
    drawing_ = true;
    Enable(buyButton.get(), false);
    RefreshVideo(buyAdsButton.get());
    // The reveal says "new" only for a ball the player did not own before this draw.
    bool owned = false;
    for (const SkinData& skin : before) owned = owned || (skin.Index == index && skin.State == SKINSTATE::Get);
    StartCoroutine(BuySkinEffect(index, !owned));
}

eng::Sequence SkinManager::BuySkinEffect(int index, bool isNew) {
    if (machine) {
        machine->SetItemInfo(index, isNew);
        machine->StartGotchaEffect();
    }
    co_await eng::WaitForSeconds{kDrawShowSeconds};
    SetCategory(CategoryIndex);
    // Looked up by category and index: the page shown now may be another category's.
    if (SkinSelectItem* won = FindItem(0, index)) won->OpenCover();
    drawing_ = false;
    Enable(buyButton.get(), true);
    RefreshVideo(buyAdsButton.get());
    CheckEnableButton();
}

void SkinManager::OnClickBuyBlocked() {
    if (drawing_) return;
    GlobalManager* gm = Progress();
    if (!gm->CheckRemainSkin(0)) {
        Toast(LocalText("모든 캔디 볼을 모았어요!", "You own every candy ball!"));
        return;
    }
    const int price = gm->GetGotchaGoldValue();
    if (gm->totalGold < price)
        Toast(LocalText(eng::Cat("골드가 부족해요 (", price - gm->totalGold, " 더 필요)").c_str(),
                        eng::Cat("Not enough gold: ", price - gm->totalGold, " more needed").c_str()));
}

void SkinManager::Toast(const std::string& text) {
    if (toastLabel) toastLabel->text = text;
    // An older toast left running would hide the new one too early, and two shakes would both
    // write the button's position.
    if (toast_.IsRunning()) toast_.Stop();
    if (shake_.IsRunning()) shake_.Stop();
    toast_ = StartCoroutine(ToastSequence());
    shake_ = StartCoroutine(ShakeSequence());
}

eng::Sequence SkinManager::ToastSequence() {
    if (!toastObj) co_return;
    toastObj->SetActive(true);
    UiFactory::Replay(toastObj->GetComponent<eng::TweenScale>());
    // Real time, so the toast's length does not depend on the game's time scale.
    co_await eng::WaitForSecondsRealtime{kToastSeconds};
    toastObj->SetActive(false);
}

eng::Sequence SkinManager::ShakeSequence() {
    if (!buyButton) co_return;
    eng::Transform* t = buyButton->transform();
    // Not the current position: a shake that was stopped halfway can leave the button to one side.
    const eng::Vector3 home = buyHome_;
    float elapsed = 0;
    while (elapsed < kShakeSeconds) {
        const float fade = 1.0f - elapsed / kShakeSeconds;
        // The swing starts at 14 and fades to nothing. At 0.1 seconds the fade is 0.75 and the
        // offset about -6.2.
        const float x = std::sin(elapsed * kShakeHz * 6.2831853f) * kShakeAmplitude * fade;
        t->localPosition = home + eng::Vector3{x, 0, 0};
        co_await eng::NextFrame{};
        elapsed += eng::Time::unscaledDeltaTime();
    }
    // The last step rarely ends exactly at zero, so the place is set once more.
    t->localPosition = home;
}

void SkinManager::GetAdsGold() {
    // Counts the attempt before it is known whether an advertisement can be shown; SuccessAds logs
    // the end.
    LogEvent("Add_Gold", "Try", 1);
    // The scene may be gone when the advertisement ends, so both callbacks test the Ref first.
    eng::Ref<SkinManager> self(this);
    AdsManager* ads = AdsManager::Instance;
    if (!ads) {
        // No advertisement can be shown: the same as one that failed.
        FailAds();
        return;
    }
    ads->ShowRewardAds(
        [self] {
            if (SkinManager* m = self.get()) m->SuccessAds();
        },
        [self] {
            if (SkinManager* m = self.get()) m->FailAds();
        });
}

void SkinManager::SuccessAds() {
    LogEvent("Add_Gold", "End", 1);
    Progress()->ReceiveCoin(kAdsGold);
    ShowGold();
    CheckEnableButton();
}

void SkinManager::FailAds() { eng::Log::Error("Failed"); }
