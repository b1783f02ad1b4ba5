#include "objects/ObjectSounds.h"

namespace {
ObjectSounds::Listener& CurrentListener() {
    static ObjectSounds::Listener listener;
    return listener;
}

ObjectSounds::Listener& CurrentPlayer() {
    static ObjectSounds::Listener player;
    return player;
}
}  // namespace

void ObjectSounds::Play(EFFECT_SOUND_TYPE type, float volume) {
    if (const Listener& l = CurrentListener()) l(type, volume);
    if (const Listener& p = CurrentPlayer()) p(type, volume);
}

ObjectSounds::Listener ObjectSounds::SetPlayer(Listener player) {
    Listener old = std::move(CurrentPlayer());
    CurrentPlayer() = std::move(player);
    return old;
}

ObjectSounds::Listener ObjectSounds::SetListener(Listener listener) {
    Listener old = std::move(CurrentListener());
    CurrentListener() = std::move(listener);
    return old;
}
