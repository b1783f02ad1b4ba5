#pragma once
// The skin progress popup: a picture that fills toward the next basket or cannon skin with
// every first clear, and hands the skin over when full.
#include "frontend/PanelBase.h"

class SubRewardPopup : public PanelBase {
public:
    /// True when there is a basket or cannon skin left to fill toward.
    virtual bool CheckEnablePopup();
};
