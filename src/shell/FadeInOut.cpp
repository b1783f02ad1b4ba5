/*
 * Gathers the tweens below the object once, on Start or the first StartFade, and replays that same
 * list each time.
 */
#include "shell/FadeInOut.h"

#include "platform/ui/UITweener.h"
#include "shell/ActiveBelow.h"
#include "shell/UiFactory.h"

void FadeInOut::Collect() {
    collected_ = true;
    tweens.clear();
    CollectActiveBelow(transform(), tweens);
}

void FadeInOut::Start() {
    if (!collected_) Collect();
}

void FadeInOut::StartFade() {
    if (!collected_) Collect();
    for (eng::UITweener* t : tweens) UiFactory::Replay(t);
}
