#pragma once
// The screen fade: a bundle of tweens replayed from the start on request.
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class UITweener;
}

class FadeInOut : public eng::Component {
public:
    std::vector<eng::UITweener*> tweens;

    void Start() override;
    void StartFade();

private:
    void Collect();
    bool collected_ = false;
};
