#include "frontend/ShareGifPopup.h"

void ShareGifPopup::CloseGetGoldReward() { PanelBase::ClosePopup(); }
