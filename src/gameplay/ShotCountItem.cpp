#include "gameplay/ShotCountItem.h"

#include "data/CommonFuncion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UISprite.h"
#include "shell/SoundManager.h"

using eng::Vector3;

namespace {
const Vector3 kFlyEnd{100, -50, 0};
const Vector3 kFlyControl{70, 100, 0};

void Show(eng::UISprite* s, bool on) {
    if (s) s->gameObject()->SetActive(on);
}
}  // namespace

Vector3 ShotCountItem::FlyPosition(Vector3 start, float u) {
    return CommonFuncion::GetBezierCurve(start, start + kFlyControl, start + kFlyEnd, u);
}

void ShotCountItem::ClearItem() {
    for (auto* s : countList) Show(s, true);
    CurrentShot = kTokenCount;
    for (auto* s : starList) Show(s, true);
}

void ShotCountItem::EnableUI(bool bEnable) { gameObject()->SetActive(bEnable); }

void ShotCountItem::AddShot() { StartCoroutine(ShotCountEffect()); }

bool ShotCountItem::CheckStar() {
    // The thresholds add up: 5 shots left starts star 0, 2 starts stars 0 and 1, and 0 starts all
    // three.
    if (CurrentShot > 7) return false;
    StartCoroutine(StarCountEffect(0));
    if (CurrentShot <= 2) StartCoroutine(StarCountEffect(1));
    if (CurrentShot <= 0) StartCoroutine(StarCountEffect(2));
    return false;
}

eng::UISprite* ShotCountItem::Token() const {
    // Looked up with the current count at every step, as the counter may move meanwhile.
    if (CurrentShot < 0 || CurrentShot >= static_cast<int>(countList.size())) return nullptr;
    return countList[CurrentShot];
}

eng::Sequence ShotCountItem::ShotCountEffect() {
    // The count drops before the flight because Token uses it as the index: going from 10 to 9
    // flies off countList[9], the last token.
    CurrentShot -= 1;
    co_await FlyOff(true, 0);
}

eng::Sequence ShotCountItem::StarCountEffect(int index) { co_await FlyOff(false, index); }

eng::Sequence ShotCountItem::FlyOff(bool token, int index) {
    auto sprite = [&]() -> eng::UISprite* {
        if (token) return Token();
        return index >= 0 && index < static_cast<int>(starList.size()) ? starList[index] : nullptr;
    };
    eng::UISprite* first = sprite();
    Vector3 start = first ? first->transform()->localPosition : Vector3{};
    float timer = 0;
    if (SoundManager* sm = context.sound()) sm->PlayEffectSound(EFFECT_SOUND_TYPE::BALL_BLOCK_HIGH, 1.0f);
    while (timer < kFlySeconds) {
        float u = timer * 2.0f;
        if (eng::UISprite* s = sprite()) {
            s->transform()->localPosition = FlyPosition(start, u);
            s->SetAlpha(1.0f - u * u);
        }
        timer += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame();
    }
    if (eng::UISprite* s = sprite()) {
        s->SetAlpha(1.0f);
        s->transform()->localPosition = Vector3{};
        Show(s, false);
    }
}
