#include "frontend/SubRewardPopup.h"

bool SubRewardPopup::CheckEnablePopup() { return false; }
