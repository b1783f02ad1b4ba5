#include "gameplay/PlayContext.h"

#include "data/JsonDataManager.h"
#include "platform/core/Log.h"
#include "progression/GlobalManager.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

PlayContext PlayContext::Running() {
    PlayContext c;
    c.progress();
    c.sound();
    c.data();
    c.popupStack();
    return c;
}

// The one place the play scene asks for these managers.
GlobalManager* PlayContext::progress() const {
    if (!progress_) progress_ = GlobalManager::Instance();
    return progress_.get();
}

SoundManager* PlayContext::sound() const {
    if (!sound_) sound_ = SoundManager::Instance();
    return sound_.get();
}

JsonDataManager* PlayContext::data() const {
    if (!data_) data_ = JsonDataManager::Instance();
    return data_.get();
}

PopupManager* PlayContext::popupStack() const {
    if (!popupStack_) popupStack_ = PopupManager::Instance();
    return popupStack_.get();
}

void PlayContext::Missing(const char* what) {
    eng::Log::Once(eng::LogLevel::Info, eng::Cat("GameMainManager.missing.", what),
                   eng::Cat("GameMainManager: ", what, " is not in this scene; skipped"));
}
