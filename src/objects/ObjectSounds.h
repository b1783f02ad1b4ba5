#pragma once
// The level objects' one way to sound an effect: through the sound manager, at a volume.
// Tests listen here to learn what an object played without a sound device.
#include <functional>

#include "data/Enums.h"

class ObjectSounds {
public:
    using Listener = std::function<void(EFFECT_SOUND_TYPE type, float volume)>;
    /// Plays `type` through SoundManager (nothing once the application is quitting).
    static void Play(EFFECT_SOUND_TYPE type, float volume = 1.0f);
    /// Replaces the listener told of every Play (empty: none); returns the previous one.
    static Listener SetListener(Listener listener);
};
