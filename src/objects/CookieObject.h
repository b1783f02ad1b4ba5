#pragma once
// A fortune cookie floating in the level. Its object carries a trigger zone tagged "Cookie";
// when the ball passes through, the cookie breaks once, drifts up while fading, and tells the
// play scene.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class UISprite;
}

class CookieObject : public eng::Component {
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kRise = 45.0f;  // in the sprite's parent's units (reference pixels)

    eng::Ref<eng::UISprite> cookieSpr;  // set in the template
    int cookieId = 0;
    bool bGet = false;

    void SetObject(eng::Vector3 world, int id);
    /// Breaks the cookie (once): broken picture, fade-out, sound, and the play scene's credit.
    virtual void GetEffect();
    /// Nothing here; the editor's cookie restores itself.
    virtual void ResetCookie() {}

private:
    eng::Sequence FadeOut();
};
