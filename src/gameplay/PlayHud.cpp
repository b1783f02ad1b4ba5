#include "gameplay/PlayHud.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

void PlayHud::SetUp(eng::UISprite* countdown, eng::UIButton* giveUp,
                    const std::vector<eng::Ref<eng::UISprite>>& cookieSlots, eng::UILabel* levelName) {
    countdown_ = countdown;
    giveUp_ = giveUp;
    cookieSlots_ = cookieSlots;
    levelName_ = levelName;
}

void PlayHud::SetTimeSprite(const std::string& name) {
    eng::UISprite* s = countdown_.get();
    if (!s) return;
    s->spriteName = name;
    // No name means no digit: the widget would otherwise draw a plain rectangle.
    s->SetEnabled(!name.empty());
}

void PlayHud::ShowGiveUp(bool on) {
    if (eng::UIButton* b = giveUp_.get()) b->gameObject()->SetActive(on);
}

void PlayHud::HideHeldCookies() {
    for (auto& slot : cookieSlots_)
        if (eng::UISprite* s = slot.get()) s->gameObject()->SetActive(false);
}

void PlayHud::ShowHeldCookies(int held) {
    for (int i = 0; i < held && i < static_cast<int>(cookieSlots_.size()); ++i)
        if (eng::UISprite* s = cookieSlots_[i].get()) s->gameObject()->SetActive(true);
}

void PlayHud::ShowLevelName(int level) {
    if (eng::UILabel* l = levelName_.get()) l->text = eng::Cat("Level ", level + 1);
}

void PlayHud::HideLevelName() {
    if (eng::UILabel* l = levelName_.get()) l->text.clear();
}
