#include "frontend/ClearPopup.h"

#include "data/JsonDataManager.h"
#include "frontend/PopupBinding.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/JsonWriter.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/NewEffect.h"
#include "shell/ServiceCalls.h"
#include "shell/SoundManager.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"
#include "shell/VideoButton.h"

namespace {
// Kept in the context rather than in a static, so each context has its own current popup.
struct LiveSlot {
    eng::Ref<ClearPopup> value;
};
eng::Ref<ClearPopup>& Live() { return eng::Context::Current().Get<LiveSlot>().value; }

void Show(TextToSprite* number, int value) {
    if (number) number->SetData(value);
}

void PlaySound(EFFECT_SOUND_TYPE type) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, 1.0f);
}

}  // namespace

void ClearPopup::Awake() {
    Live() = this;
    // The provider captures nothing and looks the popup up at each call, so it can outlast the
    // popup and then returns an empty string.
    eng::StateSnapshot::AddProvider("clear", [] {
        ClearPopup* p = Live().get();
        return p ? p->StateJson() : std::string();
    });
}

void ClearPopup::OnDestroy() {
    // A newer popup may have registered itself before this one is destroyed; its entry must stay.
    if (Live().get() == this) Live().reset();
}

void ClearPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    PopupBinding::Bind(LobbyEventListener.get(), this, &ClearPopup::OnClickLobbyButton);
    PopupBinding::Bind(NextEventListener.get(), this, &ClearPopup::OnClickNextButton);
    PopupBinding::Bind(RetryEventListener.get(), this, &ClearPopup::OnClickRetryButton);
    PopupBinding::Bind(AdsEventListener.get(), this, &ClearPopup::OnClickAdsButton);
    if (AdsEventListener) VideoButton::Attach(AdsEventListener->gameObject());
    goldValue = Progress()->totalGold;
}

void ClearPopup::PlaceNext(float x) {
    if (NextEventListener) NextEventListener->transform()->localPosition = {x, kNextY, 0};
}

void ClearPopup::ClearGame(int shotCnt, int targetCnt, float startGage, float targetGage) {
    if (!startCheck) SetupPopup();
    GlobalManager* gm = Progress();
    // Shown, not paid: the clear paid this when the ball went in. A clear that paid nothing
    // this run (none recorded for this level) shows nothing paid.
    const ClearReward paid = gm->lastClear.level == gm->SelectLevel ? gm->lastClear : ClearReward{};

    for (NewEffect* star : StarsE)
        if (star) star->OffEffect();
    clearValue = paid.clearBonus;
    Show(clearReward.get(), 0);
    if (shotCnt >= 1) {
        starEffectGrade = GlobalManager::StarCount(shotCnt);
        if (AdsEventListener) AdsEventListener->gameObject()->SetActive(starEffectGrade < 3);
        PlaceNext(starEffectGrade < 3 ? kNextBesideAdsX : kNextCentredX);
    }
    starBonusValue = paid.starBonus;
    Show(StarReward.get(), 0);
    cookieBonusValue = paid.cookieBonus;
    Show(CookieReward.get(), 0);
    totalValue = paid.total;
    Show(TotalReward.get(), 0);
    goldValue = gm->totalGold - totalValue;
    if (cookieGage) cookieGage->fillAmount = startGage;
    gageValue = targetGage;
    gageStartValue = startGage;
    Show(totalGold.get(), gm->totalGold);
    ServiceCalls::LogEvent("ClearStage", "State",
                           eng::Cat("Stage_", gm->SelectLevel, "_STAR_", starEffectGrade, "_",
                                    gm->GetEntranceCount(false), "_", shotCnt, "_", targetCnt));
}

void ClearPopup::EnablePopup() {
    PanelBase::EnablePopup();
    PlaySound(EFFECT_SOUND_TYPE::CLEAR);
    StopSequences();
    starCrt = StartCoroutine(StarSequence(starEffectGrade));
    rollingCrt = StartCoroutine(RollingSequence());
    ShowGold(goldValue);
    if (level) level->text = eng::Cat("Level ", Progress()->SelectLevel + 1);
    UiFactory::Replay(TweenScale.get());
}

void ClearPopup::ClosePopup() {
    PanelBase::ClosePopup();
    StopSequences();
    goldValue = Progress()->totalGold;
    ShowGold(goldValue);
}

void ClearPopup::StopSequences() {
    if (starCrt) StopCoroutine(starCrt);
    if (rollingCrt) StopCoroutine(rollingCrt);
    starCrt = {};
    rollingCrt = {};
}

void ClearPopup::ShowGold(int value) { Show(totalGold.get(), value); }

eng::Sequence ClearPopup::StarSequence(int grade) {
    co_await eng::WaitForSeconds{0.3f};
    // Stars start at about 0.3, 0.8 and 1.3 seconds. A grade above the number of star objects is
    // cut to that number.
    for (int i = 0; i < grade && i < static_cast<int>(StarsE.size()); ++i) {
        PlaySound(EFFECT_SOUND_TYPE::CLEAR_STAR);
        if (StarsE[i]) StarsE[i]->PlayEffect();
        co_await eng::WaitForSeconds{0.5f};
    }
}

void ClearPopup::ShowBonuses(float f) {
    Show(clearReward.get(), static_cast<int>(f * clearValue));
    Show(StarReward.get(), static_cast<int>(f * starBonusValue));
    Show(CookieReward.get(), static_cast<int>(f * cookieBonusValue));
    Show(TotalReward.get(), static_cast<int>(f * totalValue));
    if (gageValue > gageStartValue && cookieGage)
        cookieGage->fillAmount = gageStartValue + f * (gageValue - gageStartValue);
}

eng::Sequence ClearPopup::RollingSequence() {
    co_await eng::WaitForSeconds{0.3f};
    float t = 0;
    while (t < kRollSeconds) {
        ShowBonuses(t / kRollSeconds);
        t += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame{};
    }
    ShowBonuses(1);
    co_await eng::WaitForSeconds{0.5f};
    t = 0;
    PlaySound(EFFECT_SOUND_TYPE::CLEAR_COIN);
    // The divisor stays at the count-up's length: the balance shows two thirds of the total
    // after its second and then jumps to the true value.
    while (t < 1.0f) {
        ShowGold(static_cast<int>(t / kRollSeconds * totalValue + goldValue));
        t += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame{};
    }
    goldValue = Progress()->totalGold;
    ShowGold(goldValue);
}

void ClearPopup::OnClickLobbyButton(eng::GameObject*) {
    ClosePopup();
    PopupBinding::LeaveTo("Lobby");
}

void ClearPopup::OnClickNextButton(eng::GameObject*) {
    const int next = Progress()->SelectLevel + 1;
    if (next >= static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count())) return;
    if (GameMainManager* game = GameMainManager::Instance) game->NextLevel();
    ClosePopup();
}

void ClearPopup::OnClickRetryButton(eng::GameObject*) {
    PopupBinding::RetryLevel("ClearRetry");
    ClosePopup();
}

void ClearPopup::OnClickAdsButton(eng::GameObject*) {
    ServiceCalls::LogEvent("Add_Star", "Try", 1);
    // The video may end after the popup is gone, so the callback holds a Ref and tests it instead
    // of capturing `this`.
    eng::Ref<ClearPopup> self(this);
    ServiceCalls::ShowRewardAds(
        [] {
            if (GameMainManager* game = GameMainManager::Instance) game->AddClearStar();
        },
        [self] {
            if (ClearPopup* p = self.get()) p->FailAds();
        });
}

void ClearPopup::FailAds() {}

void ClearPopup::OnClickBackCollider(eng::GameObject*) {}

std::string ClearPopup::StateJson() const {
    eng::JsonWriter w;
    w.BeginObject();
    // These are the final amounts, not the numbers rolling on the screen.
    w.Key("clearValue").Int(clearValue);
    w.Key("starBonusValue").Int(starBonusValue);
    w.Key("cookieBonusValue").Int(cookieBonusValue);
    w.Key("totalValue").Int(totalValue);
    w.Key("starEffectGrade").Int(starEffectGrade);
    w.EndObject();
    return w.Take();
}
