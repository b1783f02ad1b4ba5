#include "objects/CookieSprite.h"

#include "platform/core/Transform.h"

eng::SortKey CookieSprite::sortKey() const {
    return {eng::SortingLayer::Cookies, -transform()->position().z, static_cast<float>(depth)};
}
