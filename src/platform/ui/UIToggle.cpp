/*
 * Lists the context's toggles, each adding and removing itself, so that a radio group can be found
 * without a parent object. Clicks and SetValue go through Set, which switches off the others in
 * the group, then updates its own value and sprite and runs onChange.
 */
#include "platform/ui/UIToggle.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace eng {
namespace {
// Per context: each context's widgets are its own.
struct TogglesList {
    std::vector<UIToggle*> value;
};
std::vector<UIToggle*>& Toggles() { return Context::Current().Get<TogglesList>().value; }
}  // namespace

UIToggle::UIToggle() { Toggles().push_back(this); }
UIToggle::~UIToggle() {
    std::erase(Toggles(), this);
    if (current == this) current = nullptr;
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : Toggles())
        if (t->group == group && t->value_ && !t->gameObject()->isDestroying()) return t;
    return nullptr;
}

void UIToggle::Start() {
    if (started_) return;
    started_ = true;
    // The scene's starting value applies silently, like a value set before the first frame.
    if (startsActive != value_) Set(startsActive, false);
    else if (activeSprite) activeSprite->SetAlpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::OnClick() {
    if (!enabled()) return;
    if (group != 0 && value_ && !optionCanBeNone) return;  // a radio button stays on
    Set(!value_);
}

void UIToggle::Set(bool state, bool notify) {
    // Before Start, the request replaces the scene's starting value, or Start would undo it.
    if (!started_) startsActive = state;
    if (value_ == state) return;
    // Walks a copy, since callbacks may create toggles and grow the list. The others' callbacks
    // run while this toggle is still off.
    if (state && group != 0)
        for (UIToggle* t : std::vector<UIToggle*>(Toggles()))
            if (t != this && t->group == group && t->value_) t->Set(false, notify);
    value_ = state;
    if (activeSprite) activeSprite->SetAlpha(state ? 1.0f : 0.0f);
    if (!notify) return;
    // Restored afterwards because a callback may set another toggle.
    UIToggle* prev = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = prev;
}

}  // namespace eng
