#include "frontend/CookieRewardPopup.h"

void CookieRewardPopup::EnablePopup(EndDelegate del) {
    endDelegate = std::move(del);
    PanelBase::EnablePopup();
}
