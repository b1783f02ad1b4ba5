#pragma once
// What the parts of the play scene use from the managers that outlive it: the player's
// progress, the sound, the content tables. The scene function hands one to GameMainManager,
// which hands it to its parts; no part looks a manager up itself.
#include "platform/core/Object.h"

class GlobalManager;
class SoundManager;
class JsonDataManager;
class PopupManager;

class PlayContext {
public:
    /// The managers of the running game (made when they are not yet).
    static PlayContext Running();

    // Never null while the game runs: a manager made again after set-up (a test's fresh
    // context) is taken up in place of the one whose handle died.
    GlobalManager* progress() const;
    /// Null once the game has begun to quit.
    SoundManager* sound() const;
    JsonDataManager* data() const;
    /// A scene field that is not set (a tool's or a test's scene): skipped with one log line.
    static void Missing(const char* what);
    /// The popup stack; null once the game has begun to quit.
    PopupManager* popupStack() const;

private:
    mutable eng::Ref<GlobalManager> progress_;
    mutable eng::Ref<SoundManager> sound_;
    mutable eng::Ref<JsonDataManager> data_;
    mutable eng::Ref<PopupManager> popupStack_;
};
