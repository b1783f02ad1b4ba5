#include "objects/CookieObject.h"

#include "objects/ObjectSounds.h"
#include "objects/PlaySceneHooks.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"

void CookieObject::SetObject(eng::Vector3 world, int id) {
    transform()->SetPosition(world);
    cookieId = id;
    bGet = false;
}

void CookieObject::GetEffect() {
    // Repeated contacts stop here, so one cookie is credited once until SetObject arms it again.
    if (bGet) return;
    if (cookieSpr) cookieSpr->spriteName = "total_image_FC1";
    StartCoroutine(FadeOut());
    bGet = true;
    ObjectSounds::Play(EFFECT_SOUND_TYPE::COOKIE_BREAK, 1.0f);
    if (PlaySceneHooks::running) PlaySceneHooks::running->GetCookie(cookieId);
}

eng::Sequence CookieObject::FadeOut() {
    // Eases in: slow at first, then faster, fading as it rises; it keeps its last look.
    float t = 0;
    for (bool first = true;; first = false) {
        if (!first && t >= kFadeSeconds) co_return;
        // Halfway, at t = 1, a is 0.25: the picture has risen 11.25 of 45 and its alpha is 0.75.
        float a = (t / kFadeSeconds) * (t / kFadeSeconds);
        if (cookieSpr) {
            cookieSpr->transform()->localPosition = {0, kRise * a, 0};
            cookieSpr->SetAlpha(1 - a);
        }
        t += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame();
    }
}
