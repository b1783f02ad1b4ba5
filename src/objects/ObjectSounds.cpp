#include "objects/ObjectSounds.h"

#include "frontend/SoundManager.h"

namespace {
ObjectSounds::Listener& CurrentListener() {
    static ObjectSounds::Listener listener;
    return listener;
}
}  // namespace

void ObjectSounds::Play(EFFECT_SOUND_TYPE type, float volume) {
    if (const Listener& l = CurrentListener()) l(type, volume);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffectSound(type, volume);
}

ObjectSounds::Listener ObjectSounds::SetListener(Listener listener) {
    Listener old = std::move(CurrentListener());
    CurrentListener() = std::move(listener);
    return old;
}
