#pragma once
// The editor's fortune cookie: breaks and fades like a cookie in play but reports to no one and
// makes no sound; the reset button makes it whole again; it can be dragged into place.
#include "objects/CookieObject.h"
#include "platform/ui/UIEventHandler.h"

class Cookie_mt : public CookieObject, public eng::UIEventHandler {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRise = 80.0f;

    void GetEffect() override;
    void ResetCookie() override;
    void OnDrag(eng::Vector2 delta) override;

private:
    eng::Sequence FadeOut();
};
