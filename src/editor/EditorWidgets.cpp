#include "editor/EditorWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {
const Color kInk = Color::FromHex("#3A3F58");
}

namespace EditorWidgets {

eng::UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int w,
                      int h, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* s = go->AddComponent<eng::UISprite>();
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

eng::UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int fontSize,
                    int width, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* l = go->AddComponent<eng::UILabel>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = kInk;
    l->depth = depth;
    l->width = width;
    l->height = fontSize + 10;
    l->alignment = eng::TextAlignment::Left;
    return l;
}

eng::UIButton* Pill(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos, int w, int h,
                    const std::string& face, int depth) {
    eng::UISprite* bg = Sprite(name, parent, face, pos, w, h, depth);
    bg->type = eng::UISpriteType::Sliced;
    eng::UILabel* l = Label(name + "Label", bg->transform(), caption, {0, 2, 0}, h > 40 ? 20 : 16, w - 12, depth + 1);
    l->alignment = eng::TextAlignment::Center;
    l->color = Color::white();
    bg->gameObject()->AddComponent<eng::UICollider>();
    return bg->gameObject()->AddComponent<eng::UIButton>();
}

eng::UIButton* Round(const std::string& name, Transform* parent, const std::string& icon, Vector3 pos, int size,
                     const std::string& face, int depth) {
    eng::UISprite* bg = Sprite(name, parent, face, pos, size, size, depth);
    Sprite(name + "Icon", bg->transform(), icon, {0, 3, 0}, size * 6 / 10, size * 6 / 10, depth + 1);
    bg->gameObject()->AddComponent<eng::UICollider>();
    return bg->gameObject()->AddComponent<eng::UIButton>();
}

eng::UIToggle* Toggle(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos, int w,
                      int group, bool on, int depth) {
    eng::UISprite* bg = Sprite(name, parent, "btn_pill_grey", pos, w, 32, depth);
    bg->type = eng::UISpriteType::Sliced;
    eng::UISprite* lit = Sprite(name + "On", bg->transform(), "btn_pill_pink", {}, w, 32, depth + 1);
    lit->type = eng::UISpriteType::Sliced;
    eng::UILabel* l = Label(name + "Label", bg->transform(), caption, {0, 1, 0}, 16, w - 16, depth + 2);
    l->alignment = eng::TextAlignment::Center;
    l->color = Color::white();
    bg->gameObject()->AddComponent<eng::UICollider>();
    auto* t = bg->gameObject()->AddComponent<eng::UIToggle>();
    t->group = group;
    t->activeSprite = lit;
    t->startsActive = on;
    return t;
}

eng::UIInput* NumberField(const std::string& name, Transform* parent, const std::string& caption, Vector3 pos,
                          int fieldWidth, bool integer, const std::string& value, int depth) {
    if (!caption.empty()) {
        eng::UILabel* c = Label(name + "Caption", parent, caption, pos - Vector3{fieldWidth / 2.0f + 6, 0, 0}, 16, 120, depth);
        c->pivot = eng::UIPivot::Right;
        c->alignment = eng::TextAlignment::Right;
    }
    eng::UISprite* bg = Sprite(name, parent, "ui_input_field", pos, fieldWidth, 30, depth);
    bg->type = eng::UISpriteType::Sliced;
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
