#pragma once
// The offer to share the winning shot as an animated picture, after a very good clear.
#include "frontend/PanelBase.h"

class ShareGifPopup : public PanelBase {
public:
    /// Closes the popup after a completed share without continuing the end-of-level chain.
    virtual void CloseGetGoldReward();
};
