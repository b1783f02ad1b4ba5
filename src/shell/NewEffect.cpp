/*
 * Collects the tweens and particle systems below the object once, from Awake or PlayEffect, and
 * hooks the sound to the first tween in the same pass.
 */
#include "shell/NewEffect.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/UITweener.h"
#include "shell/ActiveBelow.h"
#include "shell/SoundManager.h"
#include "shell/UiFactory.h"

void NewEffect::Awake() {
    if (collected_) return;  // PlayEffect collected already and is showing it
    Collect();
    gameObject()->SetActive(false);
}

void NewEffect::Collect() {
    collected_ = true;
    tweeners.clear();
    particle.clear();
    CollectActiveBelow(transform(), tweeners);
    CollectActiveBelow(transform(), particle);
    if (tweeners.empty()) return;
    // The tween keeps the callback, so it captures a Ref, which reads null once the effect is
    // gone, and not a bare pointer.
    eng::Ref<NewEffect> self(this);
    eng::EventDelegate::Add(
        tweeners.front()->onFinished,
        [self] {
            NewEffect* e = self.get();
            if (!e) return;
            if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(e->sound, 1.0f);
        },
        "NewEffect.sound");
}

void NewEffect::PlayEffect() {
    // Must come before SetActive: activation can run Awake, which hides the object again unless
    // collected_ is already set.
    if (!collected_) Collect();
    gameObject()->SetActive(true);
    for (eng::UITweener* t : tweeners) UiFactory::Replay(t);
    for (eng::ParticleSystem* p : particle) {
        p->Stop(true);
        p->Play();
    }
}

void NewEffect::OffEffect() { gameObject()->SetActive(false); }
