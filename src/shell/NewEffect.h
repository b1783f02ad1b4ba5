#pragma once
// A replayable bundle of tweens and particle systems (gold bursts, clear stars). Hidden after
// creation; PlayEffect shows it and replays everything from the start, and the sound plays
// when the first tween finishes (a bundle without tweens is silent).
#include <vector>

#include "data/Enums.h"
#include "platform/core/Component.h"

namespace eng {
class ParticleSystem;
class UITweener;
}  // namespace eng

class NewEffect : public eng::Component {
public:
    std::vector<eng::UITweener*> tweeners;
    std::vector<eng::ParticleSystem*> particle;
    EFFECT_SOUND_TYPE sound = EFFECT_SOUND_TYPE::END;

    void Awake() override;
    void PlayEffect();
    void OffEffect();

private:
    void Collect();
    bool collected_ = false;
};
