#include "frontend/CookieRewardPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/CommonFuncion.h"
#include "data/JsonDataManager.h"
#include "frontend/CookieRewardItem.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "services/AdsManager.h"
#include "services/CloudServiceManager.h"
#include "shell/LocalText.h"
#include "shell/SoundManager.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"
#include "shell/VideoButton.h"

using eng::Vector3;

namespace {
constexpr int kCookieBallCategory = 1;
constexpr float kCloseButtonDelay = 4.0f;
constexpr float kRewardDelay = 1.0f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kCoinStep = 0.006f;  // world units toward the balance, per physics step
constexpr float kRollingDelay = 0.5f;
constexpr float kRollingSeconds = 1.5f;
// The roll lasts one second, so the sound plays at its start and about twice more, after roughly
// 0.34 and 0.68 seconds.
constexpr float kRollingSoundGap = 0.34f;
const Vector3 kBestFlightControl{-300, -300, 0};

void Play(EFFECT_SOUND_TYPE type) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, 1.0f);
}

void Show(eng::UIEventListener* l, bool on) {
    if (l) l->gameObject()->SetActive(on);
}

void LogAds(const char* parameter) {
    if (CloudServiceManager* cs = CloudServiceManager::Instance) cs->LogEvent("Add_FortuneCookie", parameter, 1);
}

// Turns a member function into a click handler. The handler holds a Ref instead of a bare pointer,
// so a click after the popup is gone is dropped.
template <class T, class Fn>
std::function<void(eng::GameObject*)> Bind(T* self, Fn fn) {
    eng::Ref<T> ref(self);
    return [ref, fn](eng::GameObject* go) {
        if (T* p = ref.get()) (p->*fn)(go);
    };
}
}  // namespace

// One buffer can serve overlapping coin effects because GoldEffect fills it, moves the coins and
// writes them back without a co_await in between. Keep those three steps together, or one effect
// would overwrite the coins of another.
std::vector<eng::Particle>& CookieRewardPopup::particles() {
    static std::vector<eng::Particle> buffer(kParticleBuffer);
    return buffer;
}

void CookieRewardPopup::Awake() {
    // Never removed: a provider whose popup is gone writes nothing, and the block keeps its
    // place in the snapshot from one scene to the next.
    eng::Ref<CookieRewardPopup> self(this);
    eng::StateSnapshot::AddProvider("cookieReward", [self] {
        CookieRewardPopup* p = self.get();
        return p ? p->StateJson() : std::string();
    });
}

void CookieRewardPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    eng::Ref<CookieRewardPopup> self(this);
    for (int i = 0; i < kItemCount; ++i) {
        eng::GameObject* go = rewardPrefab.Instantiate(gridParent ? gridParent->transform() : transform());
        CookieRewardItem* item = go ? go->GetComponent<CookieRewardItem>() : nullptr;
        if (!item) {
            eng::Log::Error(eng::Cat("CookieRewardPopup: template '", rewardPrefab.name, "' made no CookieRewardItem"));
            break;
        }
        go->name = kItemNamePrefix + std::to_string(i);
        if (item->clickListener) item->clickListener->gameObject()->name = kCookieNamePrefix + std::to_string(i);
        item->SetDelegate(i, [self](int num) {
            if (CookieRewardPopup* p = self.get()) p->ClickItemEvent(num);
        });
        items.push_back(item);
    }
    if (gridParent)
        if (auto* grid = gridParent->GetComponent<eng::UIGrid>()) grid->Reposition();
    ShowButtons(false, false, false);
    if (AddChanceListener) AddChanceListener->onClick = Bind(this, &CookieRewardPopup::OnClickAds);
    if (AddChanceListener) VideoButton::Attach(AddChanceListener->gameObject());
    if (CloseListener) CloseListener->onClick = Bind(this, &CookieRewardPopup::OnClickClose);
    if (NextListener) NextListener->onClick = Bind(this, &CookieRewardPopup::OnClickClose);
    if (GlobalManager* gm = Progress(); gm && gm->CheckRemainSkin(kCookieBallCategory)) SetItemList();
    if (GetBestItem) {
        GetBestItem->SetEnabled(false);
        bestItemTweener = GetBestItem->gameObject()->GetComponent<eng::TweenScale>();
    }
    if (bestParticle) bestParticle->Stop();
    if (bestItemPanel) bestItemPanel->SetActive(false);
    if (closeBest) closeBest->onClick = Bind(this, &CookieRewardPopup::CloseBestItemPanel);
    if (openLabel) openLabel->text = LocalText("쿠키를 탭 하세요", "Tap to open");
    if (closeLabel) closeLabel->text = LocalText("화면을 터치하세요", "Touch the screen");
}

void CookieRewardPopup::SetItemList() {
    GlobalManager* gm = Progress();
    if (!gm) return;
    const int c = eng::SecurePrefs::GetInt(SavedKeys::CookieCurrentIndex, -1);
    std::optional<SkinData> ball = c == -1 ? gm->GetSkinInfo(kCookieBallCategory, 0)
                                           : gm->GetNextSkinInfos(kCookieBallCategory, c);
    // The walk from position c + 2 never comes back to the first cookie ball; when that one is
    // all that is left, it is the ball on offer.
    if (!ball) ball = gm->GetNextSkinInfos(kCookieBallCategory);

    rewardInfo.clear();
    if (ball) {
        rewardInfo.push_back({COOKIE_REWARD_ITEMS::SKIN, ball->Index});
        const std::string sprite = CookieRewardItem::kBallSpritePrefix + std::to_string(ball->Index);
        if (bestItem) bestItem->spriteName = sprite;
        if (GetBestItem) GetBestItem->spriteName = sprite;
        const JsonDataManager* data = JsonDataManager::Instance();
        const int preset = data ? data->BallTrailNum(ball->Id) : -1;
        if (preset != -1 && Trail)
            if (const eng::Gradient* g = data->ballTrailPresetDic.Find(preset)) Trail->colorGradient = *g;
    }
    // Without a cookie ball to win every cookie hides gold.
    while (static_cast<int>(rewardInfo.size()) < kItemCount)
        rewardInfo.push_back({COOKIE_REWARD_ITEMS::GOLD, eng::Random::Range(kMinGold, kMaxGold)});
    for (int k = 0; k < kShuffleSwaps; ++k) {
        const int a = eng::Random::Range(0, kItemCount - 1);
        const int b = eng::Random::Range(0, kItemCount - 1);
        std::swap(rewardInfo[static_cast<size_t>(a)], rewardInfo[static_cast<size_t>(b)]);
    }
    for (size_t i = 0; i < items.size() && i < rewardInfo.size(); ++i) items[i]->SetItemInfo(rewardInfo[i]);
}

void CookieRewardPopup::EnablePopup(EndDelegate del) {
    endDel = std::move(del);
    if (GlobalManager* gm = Progress()) ShowGold(gm->totalGold);
    EnablePopup();
    if (openLabel) openLabel->gameObject()->SetActive(true);
}

void CookieRewardPopup::EnablePopup() {
    PanelBase::EnablePopup();
    showing_ = true;
    for (eng::UISprite* s : CurrentChance)
        if (s) s->SetEnabled(true);
    if (GlobalManager* gm = Progress()) gm->currentChanceIndex = 0;
    Show(AddChanceListener.get(), false);
    Show(CloseListener.get(), false);
    SetItemList();
    if (SoundManager* sm = Sound()) sm->PlayBGM(BGM_SOUND_TYPE::FORTUNECOOKIE);
}

void CookieRewardPopup::ClosePopup() {
    // The counter and the end action belong to a showing: a second close (the back action
    // after a button) must neither skip a cookie ball nor run the chain twice.
    const bool wasShowing = std::exchange(showing_, false);
    if (wasShowing) {
        eng::PrefsDatabase::Transaction tx;
        // Closed without a pick, the showing still uses the held cookies up.
        if (GlobalManager* gm = Progress(); gm && gm->currentCookieCount != 0) gm->ClearCookie();
        eng::SecurePrefs::SetInt(SavedKeys::CookieCurrentIndex,
                                 eng::SecurePrefs::GetInt(SavedKeys::CookieCurrentIndex, -1) + 1);
        tx.Commit();
    }
    openCount = 0;
    ShowButtons(false, false, false);
    closeCall_.Stop();
    ResetEffects();
    PanelBase::ClosePopup();
    if (SoundManager* sm = Sound()) sm->PlayBGM(BGM_SOUND_TYPE::INGAME);
    if (!wasShowing) return;
    EndDelegate del = std::exchange(endDel, nullptr);
    if (del) del();
}

void CookieRewardPopup::ResetEffects() {
    // Closing ends the popup's sequences; a reveal or a coin flight cut short must not be left
    // on screen (or a dismissal left pending) for the next showing.
    bClose = false;
    if (bestItemPanel) bestItemPanel->SetActive(false);
    if (bestParticle) bestParticle->Stop(true);
    if (GetBestItem) {
        GetBestItem->SetEnabled(false);
        // A flight cut short leaves the ball somewhere along its curve, and the next reveal
        // expects it at the centre.
        GetBestItem->transform()->localPosition = Vector3{};
    }
    for (eng::ParticleSystem* p : goldRewardParticle)
        if (p) {
            p->Stop(true);
            p->gameObject()->SetActive(false);
        }
}

void CookieRewardPopup::ShowButtons(bool ads, bool close, bool next) {
    Show(AddChanceListener.get(), ads);
    Show(CloseListener.get(), close);
    Show(NextListener.get(), next);
}

void CookieRewardPopup::ShowGold(int value) {
    // The value is kept even when there is no digit display, since RollingGold takes its starting
    // point from it.
    currentGoldValue = value;
    if (currentGold) currentGold->SetData(value);
}

void CookieRewardPopup::ClickItemEvent(int num) {
    GlobalManager* gm = Progress();
    if (!gm) return;
    const int used = gm->currentChanceIndex;
    if (used >= 0 && used < static_cast<int>(CurrentChance.size()) && CurrentChance[static_cast<size_t>(used)])
        CurrentChance[static_cast<size_t>(used)]->SetEnabled(false);
    gm->currentChanceIndex += 1;
    openCount += 1;
    if (gm->currentChanceIndex == kChances) {
        if (openCount < kItemCount) {
            Show(AddChanceListener.get(), true);
            if (!closeCall_.IsRunning()) closeCall_ = StartCoroutine(DelayedCloseButton());
        } else {
            ShowButtons(false, false, true);
            closeCall_.Stop();
        }
        if (openLabel) openLabel->gameObject()->SetActive(false);
    }
    GetRewardEffect(num);
}

void CookieRewardPopup::GetRewardEffect(int startItem) {
    if (startItem < 0 || startItem >= static_cast<int>(rewardInfo.size())) return;
    const CookieRewardInfo& info = rewardInfo[static_cast<size_t>(startItem)];
    // The amount is passed by value into the coroutine, which outlives this call; a reference into
    // rewardInfo would dangle once SetItemList clears the list.
    if (info.item == COOKIE_REWARD_ITEMS::SKIN) StartCoroutine(BestItemEffect());
    else StartCoroutine(GoldEffect(startItem, info.reward));
}

eng::Sequence CookieRewardPopup::DelayedCloseButton() {
    co_await eng::WaitForSeconds{kCloseButtonDelay};
    ActiveCloseButton();
}

void CookieRewardPopup::ActiveCloseButton() { Show(CloseListener.get(), true); }

eng::Sequence CookieRewardPopup::BestItemEffect() {
    co_await eng::WaitForSeconds{kRewardDelay};
    Play(EFFECT_SOUND_TYPE::REWARD_GET);
    if (bestItemPanel) bestItemPanel->SetActive(true);
    if (GetBestItem) GetBestItem->SetEnabled(true);
    if (bestParticle) bestParticle->Play();
    UiFactory::Replay(bestItemTweener.get());
}

// A tap during the flight is ignored. The flag is released when CloseBestEffect ends, or by
// ResetEffects if the popup closes first.
void CookieRewardPopup::CloseBestItemPanel(eng::GameObject*) {
    if (bClose) return;
    bClose = true;
    StartCoroutine(CloseBestEffect());
    if (bestParticle) bestParticle->Stop();
}

// Flies the won ball along a curve in about one second, with t being the elapsed time itself.
// Start, control point and end are local positions, so the target must share the ball's parent.
// Without a target the end equals the start and the ball loops back to the centre.
eng::Sequence CookieRewardPopup::CloseBestEffect() {
    float t = 0;
    const Vector3 start{0, 0, 0};
    const Vector3 end = bestEffectTarget ? bestEffectTarget->transform()->localPosition : start;
    while (t < 1) {
        if (GetBestItem)
            GetBestItem->transform()->localPosition = CommonFuncion::GetBezierCurve(start, kBestFlightControl, end, t);
        t += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame{};
    }
    Play(EFFECT_SOUND_TYPE::CLEAR_STAR);
    // The ball goes back to the centre as the panel hides, ready for another reveal.
    if (GetBestItem) GetBestItem->transform()->localPosition = start;
    if (bestItemPanel) bestItemPanel->SetActive(false);
    bClose = false;
}

eng::Sequence CookieRewardPopup::GoldEffect(int itemNum, int gold) {
    (void)gold;  // already added to the balance when the cookie opened
    if (goldRewardParticle.empty()) co_return;
    const int p = goldIndex;
    goldIndex = (goldIndex + 1) % static_cast<int>(goldRewardParticle.size());
    if (GlobalManager* gm = Progress()) endValue = gm->totalGold;
    co_await eng::WaitForSeconds{kRewardDelay};

    eng::ParticleSystem* effect = goldRewardParticle[static_cast<size_t>(p)];
    if (!effect) co_return;
    effect->Play();
    effect->gameObject()->SetActive(true);
    if (itemNum >= 0 && itemNum < static_cast<int>(items.size()))
        effect->transform()->SetPosition(items[static_cast<size_t>(itemNum)]->transform()->position());
    effect->Play();
    co_await eng::WaitForSeconds{kRewardDelay};

    effect->Stop();
    rolling.Stop();
    rolling = StartCoroutine(RollingGold());

    float t = 0;
    auto& buf = particles();
    while (t < kCoinFlightSeconds) {
        const Vector3 goal = targetObj ? targetObj->transform()->position() : Vector3{};
        goldEffectCount = effect->GetParticles(buf.data(), static_cast<int>(buf.size()));
        for (int k = 0; k < goldEffectCount; ++k) {
            eng::Particle& q = buf[static_cast<size_t>(k)];
            q.velocity = Vector3{};
            q.position += (goal - q.position).normalized() * kCoinStep;
        }
        effect->SetParticles(buf.data(), goldEffectCount);
        co_await eng::WaitForFixedUpdate{};
        t += eng::Time::deltaTime();
    }
    effect->Stop();
    effect->gameObject()->SetActive(false);
}

// Counts the displayed balance up to endValue. From 100 to 130, for example, t = 0.75 gives half
// of 30, so 115 is shown. The start is read after the delay, while endValue is read anew each
// frame, and the closing ShowGold makes the display exact whatever the rounding did.
eng::Sequence CookieRewardPopup::RollingGold() {
    co_await eng::WaitForSeconds{kRollingDelay};
    float t = 0, t2 = 0;
    goldValue = currentGoldValue;
    Play(EFFECT_SOUND_TYPE::CLEAR_ROLLING);
    while (t < 1.0f) {
        // Over 1 s of a 1.5 s ramp: two thirds of the way, then the last step to the end.
        const int v = static_cast<int>(t / kRollingSeconds * static_cast<float>(endValue - goldValue)) + goldValue;
        ShowGold(v);
        t += eng::Time::deltaTime();
        t2 += eng::Time::deltaTime();
        if (t2 > kRollingSoundGap) {
            t2 = 0;
            Play(EFFECT_SOUND_TYPE::CLEAR_ROLLING);
        }
        co_await eng::WaitForEndOfFrame{};
    }
    ShowGold(endValue);
}

void CookieRewardPopup::OnClickAds(eng::GameObject*) {
    LogAds("Try");
    AdsManager* ads = AdsManager::Instance;
    if (!ads) {
        eng::Log::Once(eng::LogLevel::Error, "cookie:ads",
                       "CookieRewardPopup: no rewarded video service in this scene");
        return;
    }
    // The video's callbacks may come after the popup is gone, so they go through a Ref as the
    // click handlers do.
    eng::Ref<CookieRewardPopup> self(this);
    ads->ShowRewardAds(
        [self] {
            if (CookieRewardPopup* p = self.get()) p->SucessAds();
        },
        [self] {
            if (CookieRewardPopup* p = self.get()) p->FailAds();
        });
}

void CookieRewardPopup::SucessAds() {
    LogAds("End");
    closeCall_.Stop();
    for (eng::UISprite* s : CurrentChance)
        if (s) s->SetEnabled(true);
    Show(AddChanceListener.get(), false);
    Show(CloseListener.get(), false);
    if (GlobalManager* gm = Progress()) gm->currentChanceIndex = 0;
    if (openLabel) openLabel->gameObject()->SetActive(true);
}

// Nothing changes when the video fails: the counter stays at 3, the video button remains for
// another try, and the close button's timer keeps running.
void CookieRewardPopup::FailAds() {}

void CookieRewardPopup::OnClickClose(eng::GameObject*) { ClosePopup(); }

std::string CookieRewardPopup::StateJson() const {
    std::string opened, rewards;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->bOpen) continue;
        const char* sep = opened.empty() ? "" : ",";
        opened += eng::Cat(sep, i);
        rewards += eng::Cat(sep, "{\"index\":", i, ",\"item\":", items[i]->IsSkin() ? 1 : 2,
                            ",\"reward\":", items[i]->rewardValue, "}");
    }
    const GlobalManager* gm = Progress();
    const int used = gm ? gm->currentChanceIndex : 0;
    int best = -1;
    for (const CookieRewardInfo& r : rewardInfo)
        if (r.item == COOKIE_REWARD_ITEMS::SKIN) best = r.reward;
    return eng::Cat("{\"active\":", gameObject()->activeSelf() ? "true" : "false", ",\"opened\":[", opened,
                    "],\"rewards\":[", rewards,
                    "],\"chancesLeft\":", showing_ ? std::clamp(kChances - used, 0, kChances) : 0,
                    ",\"openCount\":", openCount, ",\"bestItem\":", best, ",\"currentGoldValue\":", currentGoldValue,
                    ",\"revealShown\":", bestItemPanel && bestItemPanel->activeSelf() ? "true" : "false", "}");
}
