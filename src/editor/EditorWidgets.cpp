#include "editor/EditorWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {
const Color kInk = UiFactory::Ink();
// Captions on the candy button faces: white reads at 1.5 to 3.2 : 1 on them, this deep navy at
// 4.9 : 1 or better on every face the editor uses (violet, its darkest, included).
const Color kFaceInk = Color::FromHex("#1E2133");
}  // namespace

namespace EditorWidgets {

eng::UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int fontSize,
                    int width, int depth) {
    // The box is 10 taller than the font size, so size 16 gets a height of 26.
    eng::UILabel* l = UiFactory::TextBox(name, parent, text, pos, fontSize, kInk, depth, width, fontSize + 10);
    l->alignment = eng::TextAlignment::Left;
    return l;
}

eng::UIButton* Pill(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos, int w, int h,
                    const std::string& face, int depth) {
    eng::UISprite* bg = UiFactory::Sprite(name, parent, face, pos, depth, w, h);
    eng::UILabel* l = Label(name + "Label", bg->transform(), caption, {0, 2, 0}, h > 40 ? 20 : 16, w - 12, depth + 1);
    l->alignment = eng::TextAlignment::Center;
    l->color = kFaceInk;
    bg->gameObject()->AddComponent<eng::UICollider>();
    return bg->gameObject()->AddComponent<eng::UIButton>();
}

eng::UIToggle* Toggle(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos, int w,
                      int group, bool on, int depth) {
    eng::UISprite* bg = UiFactory::Sprite(name, parent, "btn_pill_grey", pos, depth, w, 32);
    eng::UISprite* lit = UiFactory::Sprite(name + "On", bg->transform(), "btn_pill_pink", {}, depth + 1, w, 32);
    eng::UILabel* l = Label(name + "Label", bg->transform(), caption, {0, 1, 0}, 16, w - 16, depth + 2);
    l->alignment = eng::TextAlignment::Center;
    l->color = kFaceInk;
    bg->gameObject()->AddComponent<eng::UICollider>();
    auto* t = bg->gameObject()->AddComponent<eng::UIToggle>();
    t->group = group;
    t->activeSprite = lit;
    t->startsActive = on;
    return t;
}

eng::UIInput* NumberField(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos,
                          int fieldWidth, bool integer, const std::string& value, int depth, int captionWidth) {
    if (!caption.empty()) {
        eng::UILabel* c = Label(name + "Caption", parent, caption, pos - Vector3{fieldWidth / 2.0f + 6, 0, 0}, 16,
                                captionWidth, depth);
        c->pivot = eng::UIPivot::Right;
        c->alignment = eng::TextAlignment::Right;
    }
    eng::UISprite* bg = UiFactory::Sprite(name, parent, "ui_input_field", pos, depth, fieldWidth, 30);
    eng::UILabel* l = Label(name + "Text", bg->transform(), value, {0, 1, 0}, 16, fieldWidth - 10, depth + 1);
    l->alignment = eng::TextAlignment::Center;
    bg->gameObject()->AddComponent<eng::UICollider>();
    auto* in = bg->gameObject()->AddComponent<eng::UIInput>();
    in->label = l;
    in->validation = integer ? eng::UIInput::Validation::Integer : eng::UIInput::Validation::Float;
    in->characterLimit = 8;
    in->SetValue(value, false);
    return in;
}

}  // namespace EditorWidgets
