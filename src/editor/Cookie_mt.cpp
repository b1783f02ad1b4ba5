#include "editor/Cookie_mt.h"

#include "editor/EditorPointer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"

void Cookie_mt::GetEffect() {
    if (bGet) return;
    if (cookieSpr) cookieSpr->spriteName = "total_image_FC1";
    StartCoroutine(FadeOut());
    bGet = true;
}

eng::Sequence Cookie_mt::FadeOut() {
    float t = 0;
    while (t < kFadeSeconds) {
        // Squared, so the motion starts slowly: halfway through, a = 0.25, the sprite is 20 up and
        // its alpha 0.75.
        const float a = (t / kFadeSeconds) * (t / kFadeSeconds);
        if (cookieSpr) {
            cookieSpr->transform()->localPosition = {0, kRise * a, 0};
            cookieSpr->SetAlpha(1 - a);
        }
        t += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame();
    }
    if (cookieSpr) cookieSpr->SetAlpha(0);
}

void Cookie_mt::ResetCookie() {
    // Stopped first, or a running fade would overwrite the restored place and alpha.
    StopAllCoroutines();
    if (cookieSpr) {
        cookieSpr->spriteName = "total_image_FC0";
        cookieSpr->transform()->localPosition = eng::Vector3{};
        cookieSpr->SetAlpha(1);
    }
    bGet = false;
}

void Cookie_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
