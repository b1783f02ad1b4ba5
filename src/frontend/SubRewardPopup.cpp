#include "frontend/SubRewardPopup.h"

#include <cstdio>
#include <utility>

#include "gameplay/CannonItem.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"
#include "services/AdsManager.h"
#include "services/CloudServiceManager.h"
#include "shell/SoundManager.h"
#include "shell/VideoButton.h"

using eng::SecurePrefs;

namespace {
// Seconds. After a reveal the cannon fires at 1 and its decline button comes 2 later, at 3; a
// basket's decline button comes at 4.
constexpr float kCannonFireDelay = 1.0f;
constexpr float kCannonDeclineDelay = 2.0f;
constexpr float kBasketDeclineDelay = 4.0f;

struct ProgressPicture {
    const char* fill;
    int fillW, fillH;
    const char* frame;
    int frameW, frameH;
};
constexpr ProgressPicture kBasketPicture{"stagereward_image_BG0", 126, 63, "stagereward_image_BG0-1", 132, 69};
constexpr ProgressPicture kCannonPicture{"stagereward_image_CG0", 119, 102, "stagereward_image_CG0-1", 125, 108};

void Play(EFFECT_SOUND_TYPE type) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, 1.0f);
}

void Show(eng::UIEventListener* l, bool on) {
    if (l) l->gameObject()->SetActive(on);
}

void LogAds(const char* parameter) {
    // Reported under this one name for baskets too.
    if (CloudServiceManager* cs = CloudServiceManager::Instance) cs->LogEvent("Skin_Cannon", parameter, 1);
}

// Maps 3 to 2 and any other value to 3, so the result is a usable category even for an unexpected
// stored number.
int OtherCategory(int category) {
    return category != SubRewardPopup::kCannonCategory ? SubRewardPopup::kCannonCategory
                                                       : SubRewardPopup::kBasketCategory;
}

// The callback holds a Ref instead of a bare pointer and looks the popup up at each click, so a
// click after the popup is gone does nothing.
template <class Fn>
std::function<void(eng::GameObject*)> Bind(SubRewardPopup* self, Fn fn) {
    eng::Ref<SubRewardPopup> ref(self);
    return [ref, fn](eng::GameObject* go) {
        if (SubRewardPopup* p = ref.get()) (p->*fn)(go);
    };
}
}  // namespace

void SubRewardPopup::Awake() {
    // Never removed: a provider whose popup is gone writes nothing, and the block keeps its
    // place in the snapshot from one scene to the next.
    eng::Ref<SubRewardPopup> self(this);
    eng::StateSnapshot::AddProvider("subReward", [self] {
        SubRewardPopup* p = self.get();
        return p ? p->StateJson() : std::string();
    });
}

bool SubRewardPopup::CheckEnablePopup() { return skinInfo.has_value(); }

void SubRewardPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    if (okButton) okButton->onClick = Bind(this, &SubRewardPopup::OnClickEvent);
    if (hideCloseButton) hideCloseButton->onClick = Bind(this, &SubRewardPopup::OnClickNT);
    if (showAdsButton) showAdsButton->onClick = Bind(this, &SubRewardPopup::OnClickAdsEvent);
    if (showAdsButton) VideoButton::Attach(showAdsButton->gameObject());
    Show(okButton.get(), true);
    Show(hideCloseButton.get(), false);
    Show(showAdsButton.get(), false);
    SetFill(static_cast<float>(nowProgressValue) * 0.01f);

    GlobalManager* gm = Progress();
    if (!gm) return;
    gm->Init();
    lastProgressValue = SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, 0);
    skinInfo = gm->SubRewardTarget();
    if (!skinInfo) return;
    SetReward();
    if (cannon) {
        cannon->GuideOn(false);
        cannon->gameObject()->SetActive(false);
    }
    ShowGoal(false);
}

void SubRewardPopup::SetReward() {
    if (!skinInfo) return;
    const ProgressPicture& p = skinInfo->Category == kBasketCategory ? kBasketPicture : kCannonPicture;
    if (progressImage) {
        progressImage->spriteName = p.fill;
        progressImage->SetDimensions(p.fillW, p.fillH);
    }
    if (progressBGImage) {
        progressBGImage->spriteName = p.frame;
        progressBGImage->SetDimensions(p.frameW, p.frameH);
    }
}

void SubRewardPopup::EnablePopup() {
    PanelBase::EnablePopup();
    showing_ = true;
    revealed_ = false;
    Show(hideCloseButton.get(), false);
    if (gageObj) gageObj->SetActive(true);
    if (cannon) cannon->gameObject()->SetActive(false);
    ShowGoal(false);
    GlobalManager* gm = Progress();
    if (!skinInfo || !gm) return OnClickEvent(nullptr);
    // The clear stored its progress already: the fill shows it growing from where it was
    // before that clear to what is stored now.
    const int stored = SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, 0);
    const ClearReward& paid = gm->lastClear;
    lastProgressValue = paid.skinProgress && paid.progressAfter == stored ? paid.progressBefore : stored;
    AddProgress(stored - lastProgressValue);
}

void SubRewardPopup::AddProgress(int value) {
    nowProgressValue = lastProgressValue + value;
    if (nowProgressValue >= kFull) {
        nowProgressValue = kFull;
        Show(showAdsButton.get(), true);
        Show(okButton.get(), false);
    }
    StartCoroutine(FillEffect());
}

void SubRewardPopup::ShowGoal(bool on) {
    if (!goal) return;
    // The whole object, so what the scene hangs on the basket (its light burst) goes with it.
    goal->SetEnabled(on);
    goal->gameObject()->SetActive(on);
}

void SubRewardPopup::SetFill(float amount) {
    if (progressImage) progressImage->fillAmount = amount;
}

// Pads to three digits, so 7 reads 007; the percent sign is a separate label in the layout.
void SubRewardPopup::ShowLabel(int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", percent);
    if (progressLabel) progressLabel->text = text;
}

void SubRewardPopup::StoreProgress() const { SecurePrefs::SetInt(SavedKeys::SubRewardCurrent, lastProgressValue); }

void SubRewardPopup::StoreSkinInfo() const {
    if (skinInfo) SavedRecord::Store(SavedKeys::SubRewardData, *skinInfo);
    else SecurePrefs::SetString(SavedKeys::SubRewardData, "");
}

eng::Sequence SubRewardPopup::FillEffect() {
    float t = 0;
    Play(EFFECT_SOUND_TYPE::CLEAR_ROLLING);
    const float from = static_cast<float>(lastProgressValue) * 0.01f;
    const float span = static_cast<float>(nowProgressValue - lastProgressValue) * 0.01f;
    while (t < animationTime) {
        SetFill(from + t / animationTime * span);
        ShowLabel(progressImage ? static_cast<int>(progressImage->fillAmount * 100) : nowProgressValue);
        co_await eng::WaitForEndOfFrame{};
        t += eng::Time::deltaTime();
    }
    SetFill(static_cast<float>(nowProgressValue) * 0.01f);
    ShowLabel(nowProgressValue);
    lastProgressValue = nowProgressValue;
    if (nowProgressValue != kFull) {
        Show(okButton.get(), true);
        co_return;
    }

    Play(EFFECT_SOUND_TYPE::REWARD_OPEN);
    if (cannonEffect) cannonEffect->Play();
    revealed_ = true;
    if (gageObj) gageObj->SetActive(false);
    if (skinInfo && skinInfo->Category == kCannonCategory) {
        if (cannon) {
            cannon->gameObject()->SetActive(true);
            cannon->SetSkin(skinInfo->Index);
        }
        ShowGoal(false);
        co_await eng::WaitForSeconds{kCannonFireDelay};
        if (cannon) cannon->ShotEffect(true);
        co_await eng::WaitForSeconds{kCannonDeclineDelay};
    } else {
        if (goal) goal->spriteName = kBasketSpritePrefix + std::to_string(skinInfo ? skinInfo->Index : 0);
        ShowGoal(true);
        if (cannon) cannon->gameObject()->SetActive(false);
        co_await eng::WaitForSeconds{kBasketDeclineDelay};
    }
    Show(hideCloseButton.get(), true);
}

// ClosePopup clears showing_, so a second exit in the same showing, such as escape right after OK,
// returns here and CheckReview is not called twice.
void SubRewardPopup::Leave() {
    if (!showing_) return;
    ClosePopup();
    if (GameMainManager* gm = GameMainManager::Instance) gm->CheckReview();
}

void SubRewardPopup::OnClickEvent(eng::GameObject*) { Leave(); }

void SubRewardPopup::OnClickBackCollider(eng::GameObject*) { Leave(); }

void SubRewardPopup::OnClickEscape() { Leave(); }

void SubRewardPopup::OnClickAdsEvent(eng::GameObject*) {
    LogAds("Try");
    AdsManager* ads = AdsManager::Instance;
    if (!ads) {
        eng::Log::Once(eng::LogLevel::Error, "subreward:ads",
                       "SubRewardPopup: no rewarded video service in this scene");
        return;
    }
    eng::Ref<SubRewardPopup> self(this);
    ads->ShowRewardAds(
        [self] {
            if (SubRewardPopup* p = self.get()) p->SucessAds();
        },
        [self] {
            if (SubRewardPopup* p = self.get()) p->FailAds();
        });
}

void SubRewardPopup::SucessAds() {
    // A reward that arrives after the popup was left must not grant or continue a second time.
    if (!showing_) return;
    GotSkinEffect();
}

// A failed video changes nothing: the progress stays at 100 and the video button stays up for
// another tap.
void SubRewardPopup::FailAds() {}

void SubRewardPopup::GotSkinEffect() {
    LogAds("End");
    // The skin handed over, the progress back to 0 and the next target, as one.
    eng::PrefsDatabase::Transaction tx;
    if (skinInfo)
        if (GlobalManager* gm = Progress()) gm->ReceiveSkin(skinInfo->Category, skinInfo->Index);
    ClearValue();
    tx.Commit();
    Leave();
}

void SubRewardPopup::OnClickNT(eng::GameObject*) {
    eng::PrefsDatabase::Transaction tx;
    ClearValue();
    tx.Commit();
    Leave();
}

void SubRewardPopup::ClearValue() {
    lastProgressValue = nowProgressValue = 0;
    Show(okButton.get(), true);
    Show(showAdsButton.get(), false);
    Show(hideCloseButton.get(), false);
    StoreProgress();
    GetNewSkinData();
}

void SubRewardPopup::GetNewSkinData() {
    GlobalManager* gm = Progress();
    if (!skinInfo || !gm) return;
    const SkinData p = *skinInfo;
    const int o = OtherCategory(p.Category);
    const int next = gm->CheckRemainSkin(o) ? o : (p.Category == kCannonCategory ? kCannonCategory : kBasketCategory);
    skinInfo = gm->GetNextSkinInfos(next, p.Index);
    StoreSkinInfo();
    if (!skinInfo) return;
    SetReward();
    SecurePrefs::SetInt(SavedKeys::SubRewardCategory, next);
}

void SubRewardPopup::ClosePopup() {
    showing_ = false;
    PanelBase::ClosePopup();
    // Nothing to store: the clear stored the progress, and giving a skin up or taking it
    // stores its own change.
    lastProgressValue = nowProgressValue;
    if (cannonEffect) cannonEffect->Stop();
}

// The percentage is read from the picture and rounded, while ShowLabel cuts the fraction off: a
// fill of 0.375 gives 38 here and 037 on the label. With no skin to earn, category and index are
// -1.
std::string SubRewardPopup::StateJson() const {
    const int shown = progressImage ? static_cast<int>(progressImage->fillAmount * 100 + 0.5f) : nowProgressValue;
    return eng::Cat("{\"active\":", gameObject()->activeSelf() ? "true" : "false",
                    ",\"category\":", skinInfo ? skinInfo->Category : -1,
                    ",\"index\":", skinInfo ? skinInfo->Index : -1, ",\"percentage\":", shown, ",\"label\":\"",
                    progressLabel ? progressLabel->text : std::string(),
                    "\",\"stored\":", SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, 0),
                    ",\"revealed\":", revealed_ ? "true" : "false", "}");
}
