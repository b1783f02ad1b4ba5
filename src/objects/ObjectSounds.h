#pragma once
// The level objects' one way to sound an effect, at a volume. The objects sit below the sound
// manager, so the layer that owns it connects a player here; tests listen here to learn what an
// object played without a sound device.
#include <functional>
#include <string>

#include "data/Enums.h"

/// One effect an object sounds: an effect type, or a file under Sound/ (a block kind names its
/// touch sound by file, so a kind needs no effect type of its own).
struct ObjectSound {
    EFFECT_SOUND_TYPE type = EFFECT_SOUND_TYPE::END;  // END when `file` names the sound
    std::string file;
    float volume = 1.0f;
};

class ObjectSounds {
public:
    using Listener = std::function<void(const ObjectSound& sound)>;
    /// Tells the listener, then plays `type` through the connected player (none: silence).
    static void Play(EFFECT_SOUND_TYPE type, float volume = 1.0f);
    /// As Play, for the effect file `file` (under Sound/, no extension).
    static void PlayFile(const std::string& file, float volume = 1.0f);
    /// Connects what plays the effects (empty: nothing does); returns the previous player.
    static Listener SetPlayer(Listener player);
    /// Replaces the listener told of every Play (empty: none); returns the previous one.
    static Listener SetListener(Listener listener);
};
