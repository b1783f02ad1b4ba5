#pragma once
// The level objects' one way to sound an effect, at a volume. The objects sit below the sound
// manager, so the layer that owns it connects a player here; tests listen here to learn what an
// object played without a sound device.
#include <functional>

#include "data/Enums.h"

class ObjectSounds {
public:
    using Listener = std::function<void(EFFECT_SOUND_TYPE type, float volume)>;
    /// Tells the listener, then plays `type` through the connected player (none: silence).
    static void Play(EFFECT_SOUND_TYPE type, float volume = 1.0f);
    /// Connects what plays the effects (empty: nothing does); returns the previous player.
    static Listener SetPlayer(Listener player);
    /// Replaces the listener told of every Play (empty: none); returns the previous one.
    static Listener SetListener(Listener listener);
};
