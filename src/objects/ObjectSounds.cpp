#include "objects/ObjectSounds.h"

#include "frontend/SoundManager.h"
#include "platform/core/Context.h"

namespace {
struct ListenerSlot {
    ObjectSounds::Listener value;
};
ObjectSounds::Listener& CurrentListener() { return eng::Context::Current().Get<ListenerSlot>().value; }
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
