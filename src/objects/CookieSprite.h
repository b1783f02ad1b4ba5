#pragma once
// The cookie's picture: an atlas sprite that lives in the play field, drawn among the level's
// objects (above the blocks and the basket, below the ball) rather than with the interface.
#include "platform/ui/UISprite.h"

class CookieSprite : public eng::UISprite {
public:
    eng::SortKey sortKey() const override;
};
