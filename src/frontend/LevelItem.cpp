/*
 * Drives one level button: a saved record sets its face, padlock and stars, and a tap then changes
 * the face and reports the level through a callback. SetLevelInfo stores the level and state that
 * SelectItem and ReleaseItem later decide by, so it has to run before either of them.
 */
#include "frontend/LevelItem.h"

#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "progression/ClearData.h"
#include "progression/GlobalManager.h"
#include "shell/TextToSprite.h"

void LevelItem::Awake() {
    // Bound at once rather than when the button first runs, so a tap in the first frame counts.
    if (listener) {
        eng::Ref<LevelItem> self(this);
        listener->onClick = [self](eng::GameObject*) {
            if (LevelItem* item = self.get()) item->SelectItem();
        };
    }
}

void LevelItem::Start() {
    if (stageTTS) {
        // Level counts from 0, so level 0 is drawn as 1. The number is drawn here and not in
        // SetLevelInfo, so a later change of Level does not redraw it.
        stageTTS->Init();
        stageTTS->SetData(Level + 1);
    }
}

int LevelItem::StarsFor(int shotCount) { return GlobalManager::StarCount(shotCount); }

void LevelItem::SetLevelInfo(const ClearData& data) {
    Level = data.level;
    levelState = data.state;
    switch (data.state) {
        case StageState::Clear:
            SetLockShown(false);
            SetFace(kClearFace);
            break;
        case StageState::Lock: SetLockShown(true); break;
        case StageState::Open:
            SetLockShown(false);
            SetFace(kOpenFace);
            break;
    }
    // Comes after the switch so that the selected face replaces the open or cleared one.
    if (data.bSelect) SetFace(kSelectedFace);
    const int shown = StarsFor(data.shotCount);
    // With shown = 2 the stars at 0 and 1 are enabled and the one at 2 is disabled.
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
        if (Stars[i]) Stars[i]->SetEnabled(i < shown);
}

void LevelItem::ReleaseItem() {
    // Selecting never changes levelState, which is why the face from before the tap can be worked
    // out from it here.
    if (levelState == StageState::Lock) return;
    SetLockShown(false);
    SetFace(levelState == StageState::Clear ? kClearFace : kOpenFace);
}

void LevelItem::SelectItem() {
    if (levelState == StageState::Lock) return;
    SetFace(kSelectedFace);
    if (ClickDelegate) ClickDelegate(Level);
}

void LevelItem::SetClickDelegate(IntDelegate del) { ClickDelegate = std::move(del); }

int LevelItem::ShownStars() const {
    int n = 0;
    for (eng::UISprite* s : Stars)
        if (s && s->enabled()) ++n;
    return n;
}

const std::string& LevelItem::FaceName() const {
    static const std::string none;
    return LevelBg ? LevelBg->spriteName : none;
}

// SetLockShown writes an alpha of 0 or 1, so any threshold between them tells the two apart.
bool LevelItem::IsLockShown() const { return lockSprite && lockSprite->alpha() > 0.5f; }

void LevelItem::SetLockShown(bool on) {
    if (lockSprite) lockSprite->SetAlpha(on ? 1.0f : 0.0f);
}

void LevelItem::SetFace(const char* sprite) {
    if (LevelBg) LevelBg->spriteName = sprite;
}
