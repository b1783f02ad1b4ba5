#include "objects/ObjectSounds.h"

#include "platform/core/Context.h"

namespace {
// A listener watches one context's sounds (a test, the editor's test run).
struct ListenerSlot {
    ObjectSounds::Listener value;
};
ObjectSounds::Listener& CurrentListener() { return eng::Context::Current().Get<ListenerSlot>().value; }

// The player is wiring, set once at start by the layer that plays sounds: the program's.
ObjectSounds::Listener& CurrentPlayer() {
    static ObjectSounds::Listener player;
    return player;
}

void Sound(const ObjectSound& sound) {
    if (const ObjectSounds::Listener& l = CurrentListener()) l(sound);
    if (const ObjectSounds::Listener& p = CurrentPlayer()) p(sound);
}
}  // namespace

void ObjectSounds::Play(EFFECT_SOUND_TYPE type, float volume) { Sound({.type = type, .volume = volume}); }

void ObjectSounds::PlayFile(const std::string& file, float volume) { Sound({.file = file, .volume = volume}); }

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
