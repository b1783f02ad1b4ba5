#include "shell/IconCaption.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

void IconCaption::Place() {
    eng::UISprite* i = icon.get();
    if (!i) return;
    eng::UILabel* l = label.get();
    const float textW = l ? l->printedSize().x : -kGap;
    const float iconX = -(iconSize + kGap + textW) * 0.5f + iconSize * 0.5f;
    eng::Vector3 at = i->transform()->localPosition;
    at.x = iconX;
    i->transform()->localPosition = at;
    if (l) {
        eng::Vector3 text = l->transform()->localPosition;
        text.x = iconX + iconSize * 0.5f + kGap + textW * 0.5f;
        l->transform()->localPosition = text;
        placedText_ = l->text;
        placedSize_ = l->scaledFontSize();
    }
}

void IconCaption::Update() {
    eng::UILabel* l = label.get();
    if (l && (l->scaledFontSize() != placedSize_ || l->text != placedText_)) Place();
}
